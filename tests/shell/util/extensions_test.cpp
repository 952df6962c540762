/*
 * Small text, list, number and scene helpers are checked here with inputs at the edge of what each
 * accepts. The last test carries a wrapped picture through header parsing and image decoding to a
 * texture, and shows which stage answers for which kind of damage.
 */
#include "engine/render/bitmap.h"
#include "shell/util/common_extension.h"
#include "shell/util/engine_extension.h"
#include "shell/util/texture_extension.h"
#include "shell/util/ui_extension.h"
#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using Extensions = EngineTest;

TEST(CommonExtension, AnAddressMayStandAnywhereInTheText) {
  for (const char* text : {"a@b.c", "write to a.b+c@x-y.org today", "@@a@b.c", "a@b.c-"}) {
    EXPECT_TRUE(IsValidEmail(text)) << text;
  }
  for (const char* text : {"", "a@b", "a@b.", "@b.c", "a.@b.c", "a@-b.c", "a@b-.c", "a@b c.d",
                           "a@.c", "a@b.-c", "é@b.c"}) {
    EXPECT_FALSE(IsValidEmail(text)) << text;
  }
}

TEST(CommonExtension, TextsListsAndNumbers) {
  EXPECT_FALSE(HasSpecialChars("Zoé민준7"));
  EXPECT_TRUE(HasSpecialChars("Mary Ann"));
  // Removal is stricter than the check above: é does not count as special there, yet it is dropped
  // here.
  EXPECT_EQ(RemoveSpecialChars("\"My wi-fi_2.4é\""), "Mywifi_2.4");
  EXPECT_EQ(ToUpperFirstCharOnly("éLÈVE"), "Élève");
  EXPECT_THAT(Except(std::vector{1, 2, 1}, 1), ElementsAre(2, 1));
  std::vector list{1, 2, 3, 4};
  // With a picker that gives 0, swapping from the last place down yields 4 2 3 1, then 3 2 4 1,
  // then 2 3 4 1.
  Shuffle(list, [](int) { return 0; });
  EXPECT_THAT(list, ElementsAre(2, 3, 4, 1));
  // 0.4 milliseconds become 0 but -0.5 become -1, so the result is not simply cut toward zero.
  EXPECT_EQ(ConvertSecondsToMilliseconds(0.0004f), 0);
  EXPECT_EQ(ConvertSecondsToMilliseconds(-0.0005f), -1);
  EXPECT_THROW(ToUInt(-1), std::out_of_range);
  EXPECT_THROW(ToUInt("4294967296"), std::out_of_range);
  EXPECT_TRUE(IsNullOrEmpty(""));
  EXPECT_FALSE(IsNullOrEmpty(" "));
  EXPECT_TRUE(IsNullOrEmpty(std::vector<int>()));
  EXPECT_EQ(Clamp(7, 0, 5), 5);
}

TEST_F(Extensions, SearchesGoDeepFirstAndLayersReachOnlySolidThings) {
  ShowScene(R"(
    - name: Root
      scale: 2
      children:
        - {name: First, children: [{name: Leaf, active: false}, {name: Box, BoxCollider: {}}]}
        - {name: Leaf})");
  Object& root = Named("Root");
  // The inactive Leaf under First wins over Root's own child, because a branch is searched to its
  // end before the next one.
  EXPECT_EQ(FindTrasnform(root, "Leaf")->Path(), "Root/First/Leaf");
  EXPECT_EQ(FindTrasnform(root, "Root"), nullptr);
  // Root and Box contain the letter, so this search includes the starting object, unlike the one
  // above.
  EXPECT_EQ(FindContainsAll(root, "o").size(), 2u);
  // Root takes layer 8 without a collider of its own; below it Box has one and changes, while
  // First has none and stays at 0.
  SetLayer(root, ToLayer(1 << 8), true);
  EXPECT_THAT((std::array{root.layer, Named("First").layer, Named("Box").layer}),
              ElementsAre(8, 0, 8));
  // Root doubles its children, so a world scale of 3 needs a local scale of 1.5.
  SetLossyScale(Named("Box"), Vec3(3));
  EXPECT_EQ(Named("Box").WorldScale(), Vec3(3));
  EXPECT_TRUE(IsApproximate(Vec3(0), Vec3(5), 0.01f));
  EXPECT_FALSE(IsApproximate(Vec3(5, 0, 0), Vec3(0), 0.01f));
}

TEST_F(Extensions, ACompressedTextureIsCheckedBeforeItIsDecoded) {
  using TextureExtension::ConvertTexture;
  // The length fills just one byte here, so the image must stay under 256 bytes.
  const auto file = [](char flags, const std::string& image) {
    return std::string{'\xff', 0, '\x3c', '\x7a', flags, char(image.size()), 0, 0, 0} + image;
  };
  const std::string good = file(1 | 2 | 8, Bitmap{2, 1, {{9, 8, 7, 255}, {}}}.ToPng());
  const auto texture = ConvertTexture(good + "ignored");
  EXPECT_EQ(texture->Pixels()->At(0, 0), (Pixel{9, 8, 7, 255}));
  EXPECT_TRUE(texture->Options().repeat && !texture->Options().mipmaps);

  // A picture cut short is the decoder's to refuse; a header cut short is no picture at all.
  EXPECT_FALSE(ConvertTexture(good.substr(0, good.size() / 2)));
  EXPECT_THROW(ConvertTexture(good.substr(0, 8)), std::invalid_argument);
  EXPECT_THROW(ConvertTexture(good.substr(1)), std::invalid_argument);
  EXPECT_FALSE(ConvertTexture(file(0, "")));
  // The cut picture and the empty one each log an error and give no texture; the two bad headers
  // throw and log nothing.
  EXPECT_THAT(TakeErrors(), ElementsAre("Failed to LoadImage", "Failed to LoadImage"));
}

}  // namespace
}  // namespace tesslo
