/*
 * Checks how a link's path is split into its parts and how the bundle for a path is chosen, both
 * on plain strings with no bundle opened.
 */
#include "books/asset_path.h"

#include <gmock/gmock.h>

#include <set>

namespace tesslo {
namespace {

// The resource path is what follows "Resources/", or the whole path without that folder, less its
// extension. Only the last dot starts an extension, and an empty path has no resource path at all.
TEST(AssetPath, ALinkKnowsItsNameExtensionAndResourcePath) {
  struct Case {
    const char* path;
    AssetPathDetails details;
  };
  for (const Case& test : {
           Case{"Assets/AssetBundle/Books/Resources/Tiger/Page1/bg.bytes",
                {"bg", ".bytes", "Tiger/Page1/bg"}},
           Case{"bg.bytes", {"bg", ".bytes", "bg"}},
           Case{"Assets/AssetBundle/Books/Resources/Tiger/cover", {"cover", "", "Tiger/cover"}},
           Case{"Other\\Tiger\\a.b.png", {"a.b", ".png", "Other/Tiger/a.b"}},
           Case{"", {"", "", std::nullopt}},
       }) {
    EXPECT_EQ(DetailsFromPath(test.path), test.details) << test.path;
  }
  EXPECT_TRUE(DetailsFromPath("Tiger/bg.bytes").IsCompressedTexture());
  EXPECT_FALSE(DetailsFromPath("Tiger/bg.BYTES").IsCompressedTexture());
}

// "Books/book10" also contains "book1", so going by name alone could give 0. The empty name must
// match nothing, although any path contains it.
TEST(AssetPath, TheBundleHoldingTheWholePathWinsOverOneWhoseNameItHolds) {
  const std::vector<std::string> names{"book1", "", "book10"};
  const std::set<std::pair<int, std::string>> held{{2, "Books/book10/Page1/bg.bytes"}};
  const auto chooser = [&](const std::string& path) {
    return ChooseBundle(names, path, [&](int bundle) { return held.contains({bundle, path}); });
  };
  EXPECT_EQ(chooser("Books/book10/Page1/bg.bytes"), 2);
  EXPECT_EQ(chooser("Books/Book1/Page1/bg.bytes"), 0) << "by name, as before";
  EXPECT_EQ(chooser("Books/tiger/bg.bytes"), -1);
}

}  // namespace
}  // namespace tesslo
