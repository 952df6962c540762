/*
 * With bundles switched off, the manager must still answer its callers, so code waiting on a
 * callback is not left hanging. The test starts it up, then makes download, size and load requests
 * and expects each callback to have run before the call returns.
 */
#include "content/bundles/assetbundle_manager.h"

#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

class BundlesOff : public EngineTest, public Referable {
 protected:
  // These handlers are static and capture the test's local variables by reference, so they must be
  // emptied before a later test could call them.
  ~BundlesOff() override {
    AssetbundleManager::OnFinished = {};
    AssetbundleManager::OnFailedDownload = {};
  }
};

TEST_F(BundlesOff, EveryRequestEndsAtOnceAndEveryBundleCountsAsThere) {
  ASSERT_FALSE(AssetbundleManager::useAssetbundle);
  Object::Create("AssetBundleManagaer").Add<AssetbundleManager>();
  std::vector<bool> startUps;
  AssetbundleManager::OnInitialize.Add(this, [&](bool complete) { startUps.push_back(complete); });
  AssetbundleManager::Initialize(nullptr);
  EXPECT_THAT(startUps, ElementsAre(true));
  ASSERT_TRUE(AssetbundleManager::IsReady());

  std::vector<std::string> ends;
  AssetbundleManager::OnFinished = [&] { ends.emplace_back("finished"); };
  AssetbundleManager::OnFailedDownload = [&] { ends.emplace_back("failed"); };
  // There is no manifest to take dependencies from.
  AssetbundleManager::StartDownloadAssetbundle("Showcase", true);
  AssetbundleManager::StartDownloadAllAssetbundle();
  EXPECT_THAT(ends, ElementsAre("finished", "finished"));
  // The request for all bundles finishes too, but adds no name to this list.
  EXPECT_THAT(AssetbundleManager::DownloadBundleList(), ElementsAre("Showcase"));

  std::optional<int64_t> size;
  AssetbundleManager::CheckAllAssetbundleSize({"Showcase"}, [&](int64_t bytes) { size = bytes; });
  // The optional starts empty, so equality with 0 proves both that the callback has run and that
  // nothing is left to download.
  EXPECT_EQ(size, 0);
  std::optional<bool> loaded;
  AssetbundleManager::StartLoadAssetbundle("Showcase", [&](bool done) { loaded = done; });
  EXPECT_EQ(loaded, true);
  for (const auto isThere :
       {AssetbundleManager::IsLoadedBundle, AssetbundleManager::IsCached,
        AssetbundleManager::HasBundleNameInManifest, AssetbundleManager::ClearCachedVersion}) {
    EXPECT_TRUE(isThere("Showcase"));
  }
  // The bundle counts as loaded although there is no object behind it, so callers must still
  // expect null here.
  EXPECT_EQ(AssetbundleManager::GetAssetBundle("Showcase"), nullptr);
}

}  // namespace
}  // namespace tesslo
