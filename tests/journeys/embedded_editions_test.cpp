#include "engine/scene/scenes.h"
#include "profiles/profile_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/balloon_play.h"
#include "tests/support/exercise_launch.h"
#include "tools/launcher/launcher_files.h"

namespace tesslo {
namespace {

using launcher::Edition;

constexpr int64_t kBalloonPop = 80101;

struct EditionRun {
  Edition edition;
  bool useWebServer;
  /// The kid who is current once the launcher has signed the parent in.
  const char* kid;
  const char* what;
};

/// An embedded edition that the launcher has signed in: it boots to the topic screen with the
/// launcher's kid, and a child plays an exercise, with the web service and without it.
class EmbeddedEdition : public AppTest, public testing::WithParamInterface<EditionRun> {
 protected:
  void SetUp() override {
    const bool korea = GetParam().edition == Edition::Korea;
    Configure(fmt::format(R"({{"edition": "{}", "embedded": true, "useWebServer": {}}})",
                          korea ? "KoreaEmbed" : "Durnwick", GetParam().useWebServer));
    SetDevice(R"({"language": "en", "id": "device-1"})");
    launcher::WriteLauncherFiles({.dataDir = DataDir(), .edition = GetParam().edition});
  }

  static std::string CurrentKid() {
    const ProfilePtr current = ProfileManager::Instance()->CurrentProfile();
    return current ? current->name() : "";
  }
};

TEST_P(EmbeddedEdition, BootsSignedInToTheTopicScreenAndPlaysAnExercise) {
  Start();
  app->Home();
  EXPECT_TRUE(Scenes::IsLoaded("MainScene"));
  EXPECT_EQ(CurrentKid(), GetParam().kid);
  app->WaitText(GetParam().kid);

  app->Open(kBalloonPop);
  app->WaitScene("Exercise_BalloonPop");
  PlayBalloonPopWithItsTutorial(*app);
  app->Step(0.6);
  app->WaitAndTap("Done");
  app->WaitScene("LearningScene");
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, EmbeddedEdition,
    testing::Values(EditionRun{Edition::Durnwick, true, "Lila", "DurnwickOnTheService"},
                    EditionRun{Edition::Durnwick, false, "Lila", "DurnwickOnItsOwn"},
                    EditionRun{Edition::Korea, true, "서연", "KoreaOnTheService"},
                    EditionRun{Edition::Korea, false, "서연", "KoreaOnItsOwn"}),
    [](const testing::TestParamInfo<EditionRun>& info) { return std::string(info.param.what); });

using LauncherMessageOnResume = EmbeddedEdition;

TEST_P(LauncherMessageOnResume, RestartsIntoTheKidThatItNames) {
  Start();
  app->Home();
  ASSERT_EQ(CurrentKid(), "Lila");
  launcher::HandMessage(
      {.dataDir = DataDir(), .edition = Edition::Durnwick, .profileId = "sample-amaya"});
  app->PauseAndResume();
  app->StepUntil([] { return !Scenes::IsLoaded("MainScene"); });
  // After a restart the intro goes on by itself.
  app->WaitScene("MainScene", 60);
  EXPECT_EQ(CurrentKid(), "Amaya");
  app->WaitText("Amaya");
}

INSTANTIATE_TEST_SUITE_P(Durnwick, LauncherMessageOnResume,
                         testing::Values(EditionRun{Edition::Durnwick, true, "Lila", "Signed"}),
                         [](const testing::TestParamInfo<EditionRun>& info) {
                           return std::string(info.param.what);
                         });

}  // namespace
}  // namespace tesslo
