/*
 * Assets are looked up while some come from a loaded bundle and others are built in. The fixture
 * gives both kinds text that names their origin, so the text returned tells which source answered.
 * Whether bundles are used hangs on one static switch, which the tests turn off part-way to see
 * the same requests answered differently.
 */
#include "content/bundles/resources.h"

#include "content/bundles/assetbundle_manager.h"
#include "tests/support/engine_test.h"
#include "tools/pack/zip/bundle_writer.h"

namespace tesslo {
namespace {

class ResourcesTest : public EngineTest {
 protected:
  ResourcesTest() {
    // "Icons/cat" exists in both sources, while "Icons/hidden" is built in only and shows whether
    // a lookup falls through a loaded bundle.
    for (const char* path : {"Icons", "Icons/cat", "Icons/hidden", "Other/a", "Other/b"}) {
      AddAsset(path, "Text", std::string("built-in ") + path);
    }
    BundleWriter writer;
    for (const char* path : {"Icons/cat", "Icons/Wild/cat", "Icons/Wild/fox"}) {
      writer.Add({.path = path, .type = "Text"}, std::string("bundled ") + path);
    }
    AssetbundleManager::assetBundles["icons"] = Bundle::OpenBytes("icons", writer.Finish());
    AssetbundleManager::useAssetbundle = true;
  }
  ~ResourcesTest() override {
    // Both members are static, so without this the bundle would answer for "Icons" in later tests
    // as well.
    AssetbundleManager::assetBundles.clear();
    AssetbundleManager::useAssetbundle = false;
  }

  static std::string TextOf(const std::shared_ptr<Asset>& asset) {
    // The cast is unchecked, so only text assets or null may be passed.
    return asset ? static_cast<TextAsset&>(*asset).bytes : "none";
  }
};

TEST_F(ResourcesTest, ALoadedBundleAnswersForItsWholeFolder) {
  // An exact path wins, ignoring case. Otherwise the last part is sought anywhere in the bundle:
  // "Icons/anything/FOX" gives Icons/Wild/fox. Nothing under Icons falls back to the built-in
  // assets.
  const std::pair<const char*, const char*> cases[] = {
      {"ICONS/Cat", "bundled Icons/cat"},
      {"Icons/Wild/cat", "bundled Icons/Wild/cat"},
      {"Icons/anything/FOX", "bundled Icons/Wild/fox"},
      {"Icons/hidden", "none"},
      {"Icons", "none"},
      {"Icons/", "none"},
      {"/Icons/cat", "none"},
      {"Other/a", "built-in Other/a"},
      {"Other/../../../etc/passwd", "none"},
  };
  for (const auto& [path, text] : cases) EXPECT_EQ(TextOf(Resources::Load(path)), text) << path;
  EXPECT_EQ(Resources::Load("Icons/cat", "Sprite"), nullptr);
  // The last part is ignored here: any path under Icons gives all three bundled texts.
  EXPECT_EQ(Resources::LoadAll<TextAsset>("Icons/whatever").size(), 3u);
  EXPECT_EQ(Resources::LoadAll<TextAsset>("Other").size(), 2u);

  AssetbundleManager::useAssetbundle = false;
  EXPECT_EQ(TextOf(Resources::Load<TextAsset>("Icons/cat")), "built-in Icons/cat");
}

TEST_F(ResourcesTest, GetObjectGivesOnlyTheKindOfLoadThatIsInUse) {
  const ResourceOperation bundled = Resources::LoadAsync<TextAsset>("Icons/Wild/fox");
  const ResourceOperation builtIn = Resources::LoadAsync<TextAsset>("Other/a");
  // Unlike Load, the asynchronous call needs the exact path, so this one ends with no result.
  const ResourceOperation inexact = Resources::LoadAsync<TextAsset>("Icons/anything/fox");
  EXPECT_EQ(Resources::GetObject(bundled), nullptr);
  StepFrames();
  EXPECT_EQ(TextOf(Resources::GetObject(bundled)), "bundled Icons/Wild/fox");
  EXPECT_EQ(Resources::GetObject(builtIn), nullptr);
  EXPECT_TRUE(inexact.IsDone());
  EXPECT_EQ(inexact.Result(), nullptr);
  EXPECT_EQ(Resources::GetObject(std::nullopt), nullptr);

  AssetbundleManager::useAssetbundle = false;
  // The switch is read when the object is asked for, not when the load began, so a finished load
  // can stop being visible.
  EXPECT_EQ(Resources::GetObject(bundled), nullptr);
  EXPECT_EQ(TextOf(Resources::GetObject(builtIn)), "built-in Other/a");
}

}  // namespace
}  // namespace tesslo
