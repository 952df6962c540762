#include <regex>

#include "engine/scene/scenes.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "profiles/profile_manager.h"
#include "service/accounts/account_manager.h"
#include "shell/message_box_popup.h"
#include "tests/faults/first_day.h"
#include "tests/support/app_test.h"
#include "tests/support/balloon_play.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"
#include "tools/launcher/launcher_files.h"

namespace tesslo {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int64_t kBalloonPop = 80101;
/// Launcher's kid on this device; the account that the parent signs in with does not hold her.
constexpr const char* kKid = "device-lila";

/// The partner edition on the web service, whose kids live on the device. A parent signs in on
/// the account page with an account of the service, which holds none of them.
class PartnerSignIn : public AppTest {
 protected:
  void SetUp() override {
    Configure(R"({"edition": "Durnwick", "embedded": true, "useWebServer": true})");
    SetDevice(R"({"language": "en", "id": "device-1"})");
    launcher::WriteLauncherFiles({.dataDir = DataDir()});
  }

  /// The topic screen, and no box on it, for a while after it came.
  void ExpectTopicsWithoutABox() {
    app->WaitScene("MainScene");
    EXPECT_FALSE(app->StepUntil(MessageBoxPopup::IsShowing, 5)) << "a box came up";
    EXPECT_TRUE(Scenes::IsLoaded("MainScene"));
    EXPECT_EQ(ProfileManager::CurrentProfileId(), kKid);
    app->WaitText("Lila");
  }

  void PlayBalloonPop() {
    app->Open(kBalloonPop);
    app->WaitScene("Exercise_BalloonPop");
    app->Step(2);
    Shot("partner_sign_in_4_balloon_pop");
    PlayBalloonPopWithItsTutorial(*app);
    app->Step(0.6);
    app->WaitAndTap("Done");
    app->WaitScene("LearningScene");
  }

  /// The lesson-progress requests so far, with the access token named.
  std::vector<std::string> ProgressRequests() {
    const std::regex token(R"("accessToken":"[0-9a-f]+")");
    std::vector<std::string> found;
    for (const std::string& body : Service().Journal()) {
      if (body.starts_with(R"({"msgType":26)")) {
        found.push_back(std::regex_replace(body, token, R"("accessToken":"TOKEN")"));
      }
    }
    return found;
  }
};

TEST_F(PartnerSignIn, KeepsTheDevicesKidPlayingAcrossRestarts) {
  const std::string listRequest =
      R"({"msgType":2611,"accessToken":"TOKEN","accountType":2,"profId":"device-lila"})";
  InEarlierRun([&] {
    Start();
    app->Home();
    Shot("partner_sign_in_1_topics");
    EXPECT_TRUE(AccountManager::IsNullOrEmpty());
    // As parent@example.com, through the number lock, the parents' menu and the account page.
    FirstDay(*app).SignIn();
    EXPECT_FALSE(AccountManager::IsNullOrEmpty());
    ExpectTopicsWithoutABox();
    Shot("partner_sign_in_2_signed_in");
  });
  EXPECT_THAT(Service().Journal(MsgType::GLOBAL_AUTH_LOGIN_REQ),
              ElementsAre(R"({"msgType":3201,"email":"parent@example.com","pw":"***",)"
                          R"("deviceId":"device-1","deviceName":"Tesslo tablet",)"
                          R"("deviceModel":"Desktop","appId":"app.wendlecast.wuzz-tesslo-stem",)"
                          R"("accountType":2})"));
  // The account answers that it holds no such kid.
  EXPECT_THAT(ProgressRequests(), ElementsAre(listRequest));

  // A new start: still signed in, and on to the topics without the box that came back for good.
  Start();
  app->Home();
  ExpectTopicsWithoutABox();
  EXPECT_FALSE(AccountManager::IsNullOrEmpty());
  Shot("partner_sign_in_3_next_start");
  PlayBalloonPop();
  ASSERT_TRUE(app->StepUntil([] { return ShowsClearedMark("Exercise1"); }));
  Shot("partner_sign_in_5_cleared");
  EXPECT_TRUE(Files::IsFile(Storage::PersistentFolder() + "/device-lila.save"));

  // A restart within the process, as the launcher's message brings one, keeps the clear too.
  launcher::HandMessage({.dataDir = DataDir(), .profileId = kKid, .messageOnly = true});
  app->PauseAndResume();
  ASSERT_TRUE(app->StepUntil([] { return Scenes::IsLoaded("IntroScene"); }));
  ExpectTopicsWithoutABox();
  Shot("partner_sign_in_6_after_restart");
  app->OpenLesson(kBalloonPop);
  EXPECT_TRUE(app->StepUntil([] { return ShowsClearedMark("Exercise1"); }));

  // The clear stayed on the device: each new start and change of kid only asked for the list, and
  // no request reported the clear to an account without the kid.
  EXPECT_THAT(ProgressRequests(), Each(listRequest));
  std::vector<std::string> whose;
  for (const Json& result : LearningEvents::Results(ReceivedLearningEvents(*app, Service()))) {
    whose.push_back(fmt::format("{} {}", result.value("accId", ""), result.value("profId", "")));
  }
  EXPECT_THAT(whose, ElementsAre("sample-parent device-lila"));
  EXPECT_THAT(app->TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace tesslo
