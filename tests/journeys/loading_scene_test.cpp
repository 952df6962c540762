/*
 * Tests the way through the loading scene: the size it names, the question, the progress bar, and
 * the ends by success, refusal or failure. Bundle names are queued on LoadingManager first and
 * StartLoading then names the scene to go to, so the queue must be filled before the start. A
 * second group asks AppManager::CanDownload on mobile data and without a network, where a callback
 * reports that the parent is done with the popup.
 */
#include "content/bundles/assetbundle_manager.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "shell/app_manager.h"
#include "shell/boot/loading_manager.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

TEST(DownloadPrompt, NamesWholeMegabytesWithAHalfToTheEvenOneAndAtLeastOne) {
  constexpr int64_t kMegabyte = 1 << 20;
  // The multiplication comes before the division, so the fraction survives in whole bytes. 2.6
  // megabytes give 3; the halves go to the even neighbour, 2.5 to 2 and 3.5 to 4; 300 kilobytes
  // would round to 0 and are raised to 1.
  for (const auto [bytes, shown] : {std::pair<int64_t, int>{0, 1},
                                    {300 * 1024, 1},
                                    {kMegabyte * 26 / 10, 3},
                                    {kMegabyte * 5 / 2, 2},
                                    {kMegabyte * 7 / 2, 4}}) {
    EXPECT_EQ(DownloadPromptMegabytes(bytes), shown) << bytes;
  }
  EXPECT_TRUE(LoadingManager::IsExerciseScene(SceneLevel::Exercise_BalloonPop));
  EXPECT_TRUE(LoadingManager::IsExerciseScene(SceneLevel::Exercies_Coding));
  EXPECT_FALSE(LoadingManager::IsExerciseScene(SceneLevel::LearningScene));
}

class LoadingScene : public AppTest {
 protected:
  void SetUp() override {
    Start();
    app->Home();
  }
  // Fills the queue, starts, and returns with the loading scene open, before any question is
  // answered.
  void Load(const std::vector<std::string>& bundles) {
    LoadingManager::AddBundleList(bundles);
    LoadingManager::StartLoading(SceneLevel::ExerciseTest);
    app->WaitScene("LoadingScene");
  }
};

TEST_F(LoadingScene, WithNothingQueuedItGoesOnAtOnce) {
  // The queue is static, so it is emptied explicitly to make sure that nothing is left to load.
  LoadingManager::ClearBundleList();
  LoadingManager::StartLoading(SceneLevel::ExerciseTest);
  app->WaitScene("ExerciseTest");
  EXPECT_FALSE(app->Shows("There is new content"));
}

TEST_F(LoadingScene, AsksFetchesWithABarAndGoesOn) {
  // The second of two bundles comes late, so that the bar is seen to stand halfway.
  Service().AddFault({.path = "/Android/numbersreview_scenes", .delayMs = 1500});
  Load({"Showcase", "NumbersReview_Scenes"});
  app->WaitText("There is new content to download (");
  Shot("question");
  const Ref<Image> bar = Scenes::FindAll<LoadingManager>().at(0)->loadingBar;
  ASSERT_TRUE(bar);
  // What the bar shows in each frame, beside the number of the bundle being fetched.
  std::vector<std::pair<int, float>> fills;
  // The callback refers to local variables, so it is taken off again further down before they go.
  // The bar disappears with its scene while frames still run, hence the test of the Ref.
  app->AfterEachFrame([&] {
    if (bar) fills.emplace_back(AssetbundleManager::DownloadIndex(), bar->fillAmount);
  });
  app->Tap("Pair/Yes");
  ASSERT_TRUE(app->StepUntil([] { return AssetbundleManager::DownloadIndex() == 2; }));
  // Half a second lies well within the 1.5 seconds by which the second bundle is held back, so the
  // picture shows it still on its way.
  app->Step(0.5);
  Shot("bar_halfway");
  app->WaitScene("ExerciseTest");
  app->AfterEachFrame({});
  // An assertion, because front() and back() must not be called on an empty vector.
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.front().second, 0);
  EXPECT_EQ(fills.back().second, 1);
  for (size_t frame = 1; frame < fills.size(); ++frame) {
    // Equal values are allowed, since the bar may stand still while a bundle is awaited.
    EXPECT_GE(fills[frame].second, fills[frame - 1].second)
        << "the bar went back in frame " << frame << " of bundle " << fills[frame].first;
  }
  // The bar is drawn before a fetch may end in the same frame, so a frame's bar is the one of the
  // bundle that the frame before was fetching.
  size_t whileSecond = 0;
  for (size_t frame = 1; frame < fills.size(); ++frame) {
    const auto [fetching, fill] = fills[frame];
    // Skips the frame in which the index goes from 1 to 2, as its bar may still belong to the
    // first bundle. Of the indexes 1, 2, 2 just the last frame is checked.
    if (fills[frame - 1].first != 2 || fetching != 2) continue;
    ++whileSecond;
    EXPECT_GE(fill, 0.5f) << "the first of two bundles fills half the bar";
    EXPECT_LT(fill, 1);
  }
  // Without enough such frames the two checks in the loop would prove little; the delay on the
  // second bundle provides them.
  EXPECT_GT(whileSecond, 10u) << "the second bundle is seen on its way";
  EXPECT_TRUE(AssetbundleManager::IsLoadedBundle("Showcase"));
  EXPECT_TRUE(AssetbundleManager::IsLoadedBundle("NumbersReview_Scenes"));
  EXPECT_EQ(AppManager::instance->GetCurrentScene(), SceneLevel::ExerciseTest);

  // Stored now, so nothing is asked.
  AssetbundleManager::UnloadAssetbundle("Showcase");
  AppManager::instance->NextSceneChange(SceneLevel::MainScene);
  app->WaitScene("MainScene");
  Load({"Showcase"});
  app->WaitScene("ExerciseTest");
}

TEST_F(LoadingScene, ANoGoesBackToThePageWithTheStackAsItWas) {
  const std::vector<SceneLevel> stack = AppManager::instance->SceneList();
  Load({"Showcase"});
  app->WaitText("There is new content to download (1\u00a0MB)");
  app->Tap("Pair/No");
  app->WaitScene("MainScene");
  // Neither the loading scene nor the refused target may stay on the stack.
  EXPECT_EQ(AppManager::instance->SceneList(), stack);
  EXPECT_FALSE(AssetbundleManager::IsLoadedBundle("Showcase"));
}

TEST_F(LoadingScene, AFailedBundleEndsInABoxWhoseOkRestarts) {
  Service().AddFault({.path = "/Android/showcase", .status = 404});
  Load({"Showcase"});
  app->WaitAndTap("Pair/Yes");
  app->WaitText("We can’t reach the internet");
  app->TakeErrors();
  // Taken before the tap to follow the old manager. The Ref turning false shows that the restart
  // destroyed it and did not merely change the scene.
  const Ref<AppManager> before = AppManager::instance;
  app->Tap("OK");
  EXPECT_FALSE(before);
  app->WaitScene("MainScene");
}

}  // namespace
}  // namespace tesslo

namespace tesslo {
namespace {

TEST_F(LoadingScene, OnMobileDataAloneADownloadSendsTheParentToTheOptionsThroughTheLock) {
  SetDevice(R"({"language":"en","network":"Cellular"})");
  app->StepFrame();
  bool finished = false;
  EXPECT_TRUE(AppManager::instance->CanDownload("ExerciseIcon", [&] { finished = true; }));
  // Where the download is allowed, the callback has already run when the call returns, without any
  // popup.
  EXPECT_TRUE(finished);

  finished = false;
  EXPECT_FALSE(AppManager::instance->CanDownload("Showcase", [&] { finished = true; }));
  app->WaitText("This download needs wifi");
  app->Tap("WifiPopup/Dialog/Panel/Options");
  app->WaitScene("KidsLockPopupScene");
  // Opening the options does not end the matter: the callback waits until the lock is closed, here
  // by Escape.
  EXPECT_FALSE(finished);
  app->Key("Escape");
  EXPECT_TRUE(app->StepUntil([&] { return finished; }));
  EXPECT_EQ(AppManager::instance->GetCurrentScene(), SceneLevel::MainScene);

  finished = false;
  EXPECT_FALSE(AppManager::instance->CanDownload("Showcase", [&] { finished = true; }));
  // The other way out of the popup; closing it must call back as well, or a caller would wait
  // forever.
  app->WaitAndTap("WifiPopup/Dialog/Panel/Close");
  EXPECT_TRUE(app->StepUntil([&] { return finished; }));
}

TEST_F(LoadingScene, WithoutANetworkADownloadIsRefusedWithItsBox) {
  SetDevice(R"({"language":"en","network":"None"})");
  app->StepFrame();
  bool finished = false;
  EXPECT_FALSE(AppManager::instance->CanDownload("Showcase", [&] { finished = true; }));
  app->WaitText("We can’t reach the internet");
  app->Tap("OK");
  // The callback comes after a refusal too, so the return value, not the callback, tells whether
  // the download may start.
  EXPECT_TRUE(app->StepUntil([&] { return finished; }));
}

}  // namespace
}  // namespace tesslo
