/*
 * Drives the app's intro from the clip through the download question, the consent pages and the
 * tap to the topic screen, and checks what each way through it stores, sends and shows. Every test
 * runs on one fixture, whose helpers find the consent rows and the stored bundles. Faults and
 * launcher messages are put in place before the start that should meet them, because the intro
 * acts on them while it runs. Tests of a later start first play a whole run with InEarlierRun, so
 * that the downloads and the consent are already there.
 */
#include "content/bundles/assetbundle_manager.h"
#include "content/masterdata/master_data_loader.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/store/files.h"
#include "engine/ui/canvas.h"
#include "learning/data_controller.h"
#include "learning/datacollection/log_manager.h"
#include "service/accounts/account_manager.h"
#include "shell/app_manager.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "tests/support/app_test.h"
#include "tests/support/log_capture.h"

namespace tesslo {
namespace {

using server::Fault;
using testing::Contains;

// A no-break space joins the number to its unit, so the same words typed with a plain space would
// be a different string.
constexpr const char* kDownloadQuestion = "There is new content to download (1\u00a0MB)";

class Intro : public AppTest {
 protected:
  /// Ticks the three pages and presses start.
  void Consent() {
    // The pages come one after another, each once the one before is agreed to, so every box is
    // waited for before it is tapped.
    for (const char* page : {"Terms", "Privacy", "Data"}) {
      app->WaitAndTap(std::string(page) + "/Agree/Box");
    }
    app->Tap("PrivacyPolicy_Canvas/Dialog/Panel/Start");
  }
  /// A point of a page's consent row, `across` of the way along its middle: its tick box lies
  /// at the left, its words from a tenth on.
  static Vec2 WithinRow(const std::string& page, float across) {
    // The point is worked out from the row's place on the screen. For a row at x 100 that is 400
    // wide, an `across` of 0.8 gives x 420. FlipY turns the vertical coordinate round for the tap.
    // A row that is missing or has no rectangle throws with the page's name, so the test stops
    // there and not at an empty optional.
    const Object* popup = Scenes::FindObject("PrivacyPolicy_Canvas");
    const Object* row = popup ? popup->FindChild("Dialog/Panel/" + page + "/Agree") : nullptr;
    const std::optional<Rect> rect = row ? ScreenRectOf(*row) : std::nullopt;
    if (!rect) throw std::runtime_error("the consent row of " + page + " does not show");
    return FlipY({rect->x + rect->width * across, rect->Center().y});
  }
  // A bundle lies in a folder of its own name, so "Lesson" gives a path that ends in
  // AssetData/Lesson/Lesson.
  std::string Stored(const std::string& name) const {
    return DataDir() + "/Android/data/com.trelvo.wendlecast.wuzztesslostem/files/AssetData/" +
           name + "/" + name;
  }
};

TEST_F(Intro, AFirstStartPlaysTheClipAsksToDownloadAndTapsIntoTheTopicScreen) {
  SetDevice(R"({"language":"en","id":"device-1","name":"Tesslo tablet","model":"Desktop"})");
  Start();
  app->WaitScene("IntroScene");
  Shot("clip");
  EXPECT_FALSE(Scenes::IsLoaded("IntroBackdropScene"));
  EXPECT_FALSE(app->CanTap("TapToStart"));
  app->WaitText(kDownloadQuestion);
  Shot("download_question");
  app->Tap("Pair/Yes");
  app->WaitText("Downloading...");
  Shot("downloading");
  app->WaitText("Terms of service");
  Shot("terms");
  EXPECT_FALSE(app->CanTap("TapToStart"));
  // The parent reads what is agreed to: the general terms, then the articles of each agreement.
  EXPECT_TRUE(app->Shows("These terms apply to every use of Tesslo."));
  EXPECT_TRUE(app->Shows("1. Who offers Tesslo"));
  // Each page's row is its tick box, the words as well as the square.
  app->Tap(WithinRow("Terms", 0.8f));
  app->WaitText("1. Who we are");
  Shot("privacy");
  app->Tap(WithinRow("Privacy", 0.5f));
  app->WaitTappable("Data/Agree/Box");
  Shot("learning_data");
  // Three taps on the same row tick it, untick it and tick it again: on the words at 0.9, on the
  // square at 0.05 and on the words at 0.3. Start can be pressed only while the row is ticked,
  // which the checks between the taps show.
  app->Tap(WithinRow("Data", 0.9f));
  app->Step(0.2);
  EXPECT_TRUE(app->CanTap("PrivacyPolicy_Canvas/Dialog/Panel/Start"));
  app->Tap(WithinRow("Data", 0.05f));
  app->Step(0.2);
  EXPECT_FALSE(app->CanTap("PrivacyPolicy_Canvas/Dialog/Panel/Start"));
  app->Tap(WithinRow("Data", 0.3f));
  app->Step(0.2);
  app->Tap("PrivacyPolicy_Canvas/Dialog/Panel/Start");
  app->WaitTappable("TapToStart");
  Shot("tap_to_start");
  app->Tap("TapToStart");
  // Checked before the topic screen is waited for: the consent is stored and sent by the time the
  // tap returns.
  EXPECT_EQ(ConfigPlayerPrefs::getInt(CONFIGIDX::PRIVACY_POLICY), 1);
  EXPECT_THAT(Service().Journal(MsgType::ACCEPT_TERMS_SAVE_REQ),
              testing::ElementsAre(R"({"msgType":2803,"uId":"device-1",)"
                                   R"("appIdentificationMid":"Tesslo2_Stem","privacyPolicy":true,)"
                                   R"("termsOfService":true,"dataPrivacy":true})"));
  app->WaitScene("MainScene");
  EXPECT_TRUE(app->Shows("Let’s play!"));
  // The kid's progress is there before the tap, from the device's file without a sign-in.
  ASSERT_TRUE(AppManager::instance->dataController);
  EXPECT_TRUE(AppManager::instance->dataController->IsLoad());
  EXPECT_TRUE(AppManager::instance->useStorageData);
  // A later change of account starts the profiles anew.
  ASSERT_TRUE(AccountManager::OnAccountChanged);
  // The callback holds this local by reference, so the test steps until it has run before going
  // on.
  bool afterwards = false;
  AccountManager::OnAccountChanged([&] { afterwards = true; });
  EXPECT_TRUE(app->StepUntil([&] { return afterwards; }));
  EXPECT_FALSE(CommonGlobalStateData::initial_execution);
  EXPECT_TRUE(Files::IsFile(Stored("ExerciseIcon")));
  EXPECT_TRUE(Files::IsFile(Stored("Lesson")));
  EXPECT_EQ(
      AppManager::instance->SceneList(),
      (std::vector{SceneLevel::AppManagerScene, SceneLevel::IntroScene, SceneLevel::MainScene}));
}

TEST_F(Intro, ASecondStartAsksNothingAndFetchesNothingAgain) {
  InEarlierRun([&] {
    Start();
    app->Home();
  });
  // Added after the earlier run, which has to download these itself. From here on each request for
  // them fails, so reaching the topic screen shows that the stored copies were used.
  for (const char* bundle : {"/Android/exerciseicon", "/Android/lesson", "master_data_prod"}) {
    Service().AddFault({.path = bundle, .times = Fault::kAlways, .status = 404});
  }
  Start();
  app->WaitText("Loading...");
  app->WaitAndTap("TapToStart");
  app->WaitScene("MainScene");
}

TEST_F(Intro, ARefusalOfDataCollectionStoredWithTheServiceHoldsAlsoAfterARestart) {
  InEarlierRun([&] {
    Start();
    app->Home();
  });
  // The service answers that a consent exists but that data collection was refused, and this must
  // win over what the earlier run agreed to.
  Service().AddFault(
      {.msgType = MsgType::ACCEPT_TERMS_INFO_REQ,
       .reply = R"({"msgType":2802,"errCode":0,"IsExistHistory":true,"privacyPolicy":true,)"
                R"("termsOfService":true,"dataPrivacy":false,"acceptTm":0})"});
  Start();
  app->Home();
  EXPECT_FALSE(LogManager::instance->logEnabled);
  AppManager::Restart();
  app->WaitScene("IntroScene");
  app->WaitScene("MainScene");
  // The restart goes through the intro again, so the instance is checked anew before it is read.
  ASSERT_TRUE(LogManager::instance);
  EXPECT_FALSE(LogManager::instance->logEnabled);
}

TEST_F(Intro, DecliningTheDownloadQuits) {
  Start();
  app->WaitText(kDownloadQuestion);
  app->Tap("Pair/No");
  EXPECT_TRUE(Runtime::IsQuitRequested());
}

TEST_F(Intro, ARestartGoesStraightOnWithoutTheClipOrTheTap) {
  Configure(R"({"debug": true})");
  Start();
  app->Home();
  // Captured only once the first start is over, as that start's own clip would put the line in the
  // log too.
  LogCapture log;
  AppManager::Restart();
  app->WaitScene("IntroScene");
  // Without the clip the spinner stands on the backdrop, which the first start never loads.
  app->WaitScene("IntroBackdropScene");
  Shot("restart");
  EXPECT_TRUE(app->StepUntil([] { return Scenes::IsLoaded("MainScene"); }));
  EXPECT_FALSE(Scenes::IsLoaded("IntroBackdropScene"));
  EXPECT_THAT(log.lines, Contains(testing::HasSubstr("VideoPlayerEnd")).Times(0));
}

TEST_F(Intro, SkippingTheClipStartsTheIntroOnceThoughTheClipEndsLater) {
  Configure(R"({"debug": true})");
  LogCapture log;
  Start();
  app->WaitScene("IntroScene");
  app->Key("Right");
  app->WaitText(kDownloadQuestion);
  // Long enough for the skipped clip to run out by itself. The log then has two ends, one from the
  // key and one from the clip, but the intro's state is set once.
  app->Step(6);
  EXPECT_THAT(log.lines, Contains("########## VideoPlayerEnd ##########").Times(2));
  app->Tap("Pair/Yes");
  Consent();
  app->WaitAndTap("TapToStart");
  app->WaitScene("MainScene");
  EXPECT_THAT(log.lines, Contains("########### SetIntroState ###########").Times(1));
}

TEST_F(Intro, AnAppWhoseTermsAreAgreedElsewhereOffersTheTapWithoutTheTerms) {
  Start();
  app->WaitScene("IntroScene");
  // Set while the clip still plays, before the intro decides whether to ask for the terms.
  CommonGlobalStateData::appIdentificationMid = "Blinkets";
  app->Key("Right");
  app->WaitText(kDownloadQuestion);
  app->Tap("Pair/Yes");
  app->WaitTappable("TapToStart");
  Shot("tap_without_terms");
  EXPECT_FALSE(app->Shows("Terms of service"));
  EXPECT_THAT(Service().Journal(MsgType::ACCEPT_TERMS_INFO_REQ), testing::IsEmpty());
  app->Tap("TapToStart");
  app->WaitScene("MainScene");
}

class BrokenPreload : public Intro, public testing::WithParamInterface<Fault> {};

TEST_P(BrokenPreload, EndsInABoxWhoseOkStartsAgainAndThenGetsThrough) {
  Service().AddFault(GetParam());
  Start();
  app->WaitText(kDownloadQuestion);
  app->Tap("Pair/Yes");
  app->WaitText("We can’t reach the internet");
  app->TakeErrors();
  app->Tap("OK");
  app->Home();
}

// A missing, a cut off and a corrupt bundle all lead to the same box. None of these faults is set
// to last for good, so the start after OK can fetch the bundle.
INSTANTIATE_TEST_SUITE_P(Intro, BrokenPreload,
                         testing::Values(Fault{.path = "/Android/lesson", .status = 404},
                                         Fault{.path = "/Android/lesson", .cut = true},
                                         Fault{.path = "/Android/lesson", .corrupt = true}));

TEST_F(Intro, AContentStartUpThatFailedShowsItsBoxAndTheRestartGetsThrough) {
  // This fails before the download question, so the box comes without it being asked.
  Service().AddFault({.path = "/Android/Android", .status = 404});
  Start();
  app->Key("Right");
  app->WaitText("We can’t reach the internet");
  // The box can be up while the database is still loading. Restarting before it is loaded could
  // fetch it a second time and break the count at the end.
  ASSERT_TRUE(app->StepUntil([] { return MasterDataLoader::IsLoaded(); }));
  app->TakeErrors();
  app->Tap("OK");
  app->Home();
  EXPECT_TRUE(AssetbundleManager::IsReady());
  // The database that the failed attempt loaded is not fetched or read again.
  EXPECT_THAT(Service().Journal(MsgType::BUCKET_GA_ASSET_GET_SIGNED_URL_REQ),
              testing::Contains(testing::HasSubstr("master_data_hash.txt")).Times(1));
}

}  // namespace
}  // namespace tesslo

namespace tesslo {
namespace {

class LauncherMessage : public Intro {
 protected:
  // Has to be called before Start. The values go into the JSON as they are, so they must not hold
  // quotes or backslashes.
  void Hand(const std::string& accountId, const std::string& refreshToken) {
    Files::Replace(DataDir() + "/launcher_message.json",
                   R"({"authentication":{"accountId":")" + accountId + R"(","refreshToken":")" +
                       refreshToken + R"("},"profile":{"profileId":"nobody-here"}})");
  }
};

TEST_F(LauncherMessage, AnotherAccountIsOfferedAndANoKeepsThisOne) {
  Hand("sample-durnwick", "sample-durnwick-refresh");
  Start();
  app->Key("Right");
  app->WaitText("A different account or child is chosen in the launcher");
  app->Tap("Pair/No");
  app->Home();
  // A no uses the message up, so it is not offered again, and its refresh token is never sent to
  // the service.
  EXPECT_FALSE(CommonGlobalStateData::kidsAppMessage.HasAnyMessage());
  EXPECT_THAT(Service().Journal(MsgType::ACCOUNT_LOGIN_FOR_REFRESHTOKEN_REQ), testing::IsEmpty());
}

TEST_F(LauncherMessage, AMessageWithoutAnAccountAsksNothing) {
  // The message still names a profile, but with an empty account that alone does not bring up the
  // question.
  Hand("", "");
  Start();
  app->Home();
  EXPECT_FALSE(app->Shows("A different account"));
}

}  // namespace
}  // namespace tesslo
