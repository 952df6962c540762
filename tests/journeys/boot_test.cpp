/*
 * Starts the app against a local service and checks what the boot stores, asks and shows, from the
 * version check through the choice of region to the sign-in and a restart. The tests shape the
 * service first, through its regions and faults, then call `Start`, step the app until a scene, a
 * text or the login appears, and compare stored preferences and the service's journal of requests.
 * `InEarlierRun` leaves behind the state that a second start finds. Faults and regions must be set
 * before the start they are meant for, and counts from the journal are mostly taken as differences
 * around the step under test.
 */
#include "content/bundles/assetbundle_manager.h"
#include "content/masterdata/master_data_loader.h"
#include "engine/device/device.h"
#include "engine/scene/scenes.h"
#include "engine/store/storage.h"
#include "learning/datacollection/data_collection_sender.h"
#include "learning/datacollection/log_manager.h"
#include "profiles/profile_manager.h"
#include "service/accounts/account_manager.h"
#include "service/messages/codes.h"
#include "service/web_request_manager.h"
#include "shell/app_manager.h"
#include "shell/boot/region_choice.h"
#include "shell/boot/region_selection_popup.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/loading_popup.h"
#include "shell/message_box_popup.h"
#include "tests/faults/first_day.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

// A stored name is matched strictly. With only "Local" on offer, an empty name gives `Use` with
// "Local", but a stored "Asia" gives `Missing`: the single region does not stand in for a name
// that is no longer there. `Ask` comes up only for several regions with nothing stored.
TEST(RegionChoice, UsesTheStoredRegionOrTheOnlyOneAndElseAsksOrRefuses) {
  using enum RegionChoice::Kind;
  const std::vector<regionURL> none;
  const std::vector<regionURL> one = {{"Local"}};
  const std::vector<regionURL> three = {{"Asia"}, {"Europe"}, {"America"}};
  const struct {
    // A reference, so the vectors above must outlive the table.
    const std::vector<regionURL>& regions;
    std::string stored;
    RegionChoice::Kind kind;
    // Empty where no region is expected, which matches how a choice without a region is read
    // below.
    std::string chosen;
  } cases[] = {
      {three, "Europe", Use, "Europe"}, {three, "", Ask, ""},         {three, "Mars", Missing, ""},
      {one, "", Use, "Local"},          {one, "Local", Use, "Local"}, {one, "Asia", Missing, ""},
      {none, "", Missing, ""},          {none, "Asia", Missing, ""},
  };
  for (const auto& test : cases) {
    const RegionChoice choice = ChooseRegion(test.regions, test.stored);
    EXPECT_EQ(choice.kind, test.kind) << test.stored << " of " << test.regions.size();
    EXPECT_EQ(choice.region ? choice.region->regionName : "", test.chosen);
  }
}

class Boot : public AppTest {
 protected:
  static std::string StoredRegion() { return Storage::Preferences().GetString("CURRENT_REGION"); }
  static WebRequestManager& Transport() { return *WebRequestManager::instance; }
  // The instance is tested first because there may be no manager yet when the wait begins. A
  // failed assertion here leaves only this helper, so the calling test runs on after it.
  void WaitForLogin() {
    ASSERT_TRUE(
        app->StepUntil([] { return AppManager::instance && AppManager::instance->loginFinish; }));
  }
};

TEST_F(Boot, AFirstStartAsksForTheVersionTakesTheOnlyRegionAndOpensTheIntro) {
  Start();
  app->WaitScene("IntroScene");
  WaitForLogin();

  const DeviceIdentity identity = Device::Current().Identity();
  EXPECT_EQ(StoredRegion(), "Local");
  EXPECT_EQ(Transport().uri, Service().BaseUrl() + "/region/Local/");
  EXPECT_TRUE(CommonGlobalStateData::block_IntroBeforeRegionSelection);
  EXPECT_EQ(AppManager::instance->SceneList(),
            (std::vector{SceneLevel::AppManagerScene, SceneLevel::IntroScene}));
  // Matches whole request bodies, so a changed field order fails too, and a second version check
  // in the same start would break the match.
  EXPECT_THAT(Service().Journal(MsgType::VERSION_CHECK_GET_REGION_URL_REQ),
              ElementsAre(R"({"msgType":1105,"appIdentificationMid":"Tesslo2_Stem",)"
                          R"("identification":"com.trelvo.wendlecast.wuzztesslostem",)"
                          R"("version":"v)" +
                          identity.appVersion + R"(","osType":2,"deviceId":")" + identity.id +
                          R"(","phase":"qa"})"));
}

TEST_F(Boot, TheKoreaEditionStartsItsKidsThroughItsEmbeddedServer) {
  Configure(R"({"edition":"KoreaEmbed","embedded":true})");
  Start();
  // The download question comes after the kids' step of the intro.
  app->WaitText("There is new content to download");
  ASSERT_NE(ProfileManager::Instance(), nullptr);
  ASSERT_TRUE(AccountManager::OnAccountChanged);
  bool afterwards = false;
  // The hook is called by hand with a continuation, and the test passes only if that continuation
  // runs while the app steps. It writes to a local by reference, so the wait has to stay in the
  // same scope.
  AccountManager::OnAccountChanged([&] { afterwards = true; });
  EXPECT_TRUE(app->StepUntil([&] { return afterwards; }));
}

TEST_F(Boot, ASecondStartKeepsTheRegionAndAsksInTheStoredReleasePhase) {
  InEarlierRun([&] {
    Service().SetRegions({{"Asia"}, {"Europe"}, {"America"}});
    Start();
    // Written straight into the preferences, without going through the popup. The next start is
    // offered three regions and gets by without a question only because this name is among them.
    Storage::Preferences().SetString("CURRENT_REGION", "Europe");
    ConfigPlayerPrefs::setString(CONFIGIDX::SERVER_PHASE, "prod");
  });
  Start();
  WaitForLogin();

  EXPECT_EQ(StoredRegion(), "Europe");
  EXPECT_EQ(Transport().uri, Service().BaseUrl() + "/region/Europe/");
  EXPECT_EQ(Transport().phase, "prod");
  const auto asked = Service().Journal(MsgType::VERSION_CHECK_GET_REGION_URL_REQ);
  ASSERT_THAT(asked, testing::Not(testing::IsEmpty()));
  // The last request is the one to look at, since the journal may also hold the check made by the
  // earlier run, before the phase was changed.
  EXPECT_THAT(asked.back(), testing::EndsWith(R"("phase":"prod"})"));
}

TEST_F(Boot, EachRefusalOfTheVersionCheckShowsItsBoxAndRestartsOrOpensTheStore) {
  const struct {
    server::Fault fault;
    std::string shown;
    // Whether OK leads to another version check. Where it is false, the count of checks must stay
    // the same.
    bool restarts;
  } cases[] = {
      {{.errCode = ErrCode::SYS_VERSION_UPGRADE_REQUIRED},
       "A new version of Tesslo is ready",
       false},
      {{.status = 500}, "We can’t reach the internet", true},
      {{.reply = R"({"msgType":1106,"errCode":0,"phase":"prod","regionURLs":[]})"},
       "The server for your region is not available",
       true},
  };
  for (const auto& test : cases) {
    Service().ClearFaults();
    Service().AddFault(test.fault);
    Start();
    app->WaitText(test.shown);
    EXPECT_FALSE(AppManager::instance->loginFinish);
    // Taken once the box is up, so the refused check is already counted and a restart adds exactly
    // one. Only the difference matters, whatever the earlier cases have left in the journal.
    const size_t asked = Service().Journal(MsgType::VERSION_CHECK_GET_REGION_URL_REQ).size();
    app->Tap("OK");
    app->Step(1);
    const size_t askedAfter = Service().Journal(MsgType::VERSION_CHECK_GET_REGION_URL_REQ).size();
    EXPECT_EQ(askedAfter, asked + (test.restarts ? 1 : 0)) << test.shown;
    // The fault is not set to repeat forever, so the check after the restart gets a normal answer
    // and the login can finish.
    if (test.restarts) WaitForLogin();
    Quit();
  }
}

// The end-to-end side of `Missing` in `ChooseRegion`: the boot stops at the box, and the unknown
// name stays in the preferences.
TEST_F(Boot, AStoredRegionThatTheServiceNoLongerHasIsNotReplaced) {
  InEarlierRun([&] {
    Start();
    WaitForLogin();
    Storage::Preferences().SetString("CURRENT_REGION", "Atlantis");
  });
  Start();
  app->WaitText("The server for your region is not available");
  EXPECT_EQ(StoredRegion(), "Atlantis");
  EXPECT_FALSE(AppManager::instance->loginFinish);
}

}  // namespace
}  // namespace tesslo

namespace tesslo {
namespace {

TEST(RegionPings, TheFastestComeFirstAndTiesKeepTheServicesOrder) {
  EXPECT_EQ(SortedByPing({{300, "Asia"}, {120, "Europe"}, {650, "America"}, {120, "Oceania"}}),
            (std::vector<RegionPing>{
                {120, "Europe"}, {120, "Oceania"}, {300, "Asia"}, {650, "America"}}));
  // Pins both edges of the middle picture: 199 still gives 0, 200 and 500 give 1, and 501 gives 2.
  for (const auto [ping, image] :
       {std::pair{0.f, 0}, {199.f, 0}, {200.f, 1}, {500.f, 1}, {501.f, 2}}) {
    EXPECT_EQ(PingStateImageSelect(ping), image) << ping;
  }
}

class RegionPopup : public Boot {
 protected:
  void StartWithThreeRegions() {
    // The answer times run against the order of the list: Europe 0, Asia 300, America 700. A popup
    // that merely kept the service's order would show Asia first and fail.
    Service().SetRegions({{"Asia", 300}, {"Europe", 0}, {"America", 700}});
    Start();
    app->WaitTappable("MainRegionButton");
  }
  /// The names of the wheel's entries, top first.
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (const SeenObject& item : app->Look().objects) {
      const size_t entry = item.path.rfind("/Rows/Region_");
      // The search starts after the six characters of "/Rows/", since starting earlier would find
      // that text's own closing slash. A path ending in "/Rows/Region_Asia" has no further slash
      // and is kept, while a child such as "/Rows/Region_Asia/Label" is skipped, so an entry is
      // not listed twice.
      if (entry != std::string::npos && item.path.find('/', entry + 6) == std::string::npos) {
        names.push_back(item.text);
      }
    }
    return names;
  }
  void SaveAndConfirm() {
    app->Tap("RegionPopup/Dialog/Panel/Save");
    app->WaitAndTap("Pair/Yes");
    WaitForLogin();
    EXPECT_FALSE(Scenes::IsLoaded(RegionSelectionPopup::kSceneName));
  }
};

TEST_F(RegionPopup, ListsTheRegionsByTheirAnswerTimeAndSavesThePickedOne) {
  StartWithThreeRegions();
  Shot("region");
  app->Tap("MainRegionButton");
  app->WaitTappable("Region_Europe");
  EXPECT_THAT(Listed(), ElementsAre("Europe", "Asia", "America"));
  Shot("region_list");

  app->Tap("Region_Asia");
  app->Step(1);
  app->Tap("RegionList/Select");
  app->Step(0.5);
  EXPECT_TRUE(app->Shows("Asia"));
  EXPECT_FALSE(app->CanTap("Region_Asia"));
  // A no leaves the popup as it was.
  app->Tap("RegionPopup/Dialog/Panel/Save");
  app->WaitAndTap("Pair/No");
  app->Step(0.5);
  // Picking in the list stores nothing. The name is written only after the yes.
  EXPECT_EQ(StoredRegion(), "");
  SaveAndConfirm();
  EXPECT_EQ(StoredRegion(), "Asia");
  EXPECT_EQ(Transport().uri, Service().BaseUrl() + "/region/Asia/");
  // One ping for each of the three regions: opening the list, picking and saving measure nothing
  // again.
  EXPECT_THAT(Service().Journal(MsgType::ADDR_PING_REQ), SizeIs(3));
}

TEST_F(RegionPopup, ASaveWithoutAPickTakesTheFastest) {
  StartWithThreeRegions();
  SaveAndConfirm();
  EXPECT_EQ(StoredRegion(), "Europe");
}

TEST_F(RegionPopup, ARegionThatDoesNotAnswerIsLeftOutAndNoAnswerAtAllRestarts) {
  Service().AddFault({.msgType = MsgType::ADDR_PING_REQ, .path = "/region/Asia/", .status = 500});
  StartWithThreeRegions();
  app->Tap("MainRegionButton");
  app->WaitTappable("Region_Europe");
  EXPECT_THAT(Listed(), ElementsAre("Europe", "America"));
  Quit();

  Service().AddFault(
      {.msgType = MsgType::ADDR_PING_REQ, .times = server::Fault::kAlways, .status = 500});
  Start();
  app->WaitText("We can’t reach the internet");
  app->TakeErrors();
  // Must come before the OK, which boots again: with the fault still in place the new pings would
  // fail as well and the button would not appear.
  Service().ClearFaults();
  app->Tap("OK");
  app->WaitTappable("MainRegionButton");
}

}  // namespace
}  // namespace tesslo

namespace tesslo {
namespace {

/// Where the start-up is held when the restart comes; none for a restart after the sign-in.
class RestartDuringStartUp : public Boot, public testing::WithParamInterface<server::Fault> {};

TEST_P(RestartDuringStartUp, BootsAgainToTheSignInWithOneOfEachManager) {
  const bool holds = GetParam().hang;
  Service().AddFault(GetParam());
  Start();
  app->WaitScene("IntroScene");
  // Gives the start-up time to run into the held request, or to pass it by if nothing is held.
  app->Step(0.5);
  if (!holds) WaitForLogin();
  EXPECT_EQ(AppManager::instance->loginFinish, !holds);

  const Ref<AppManager> before = AppManager::instance;
  AppManager::Restart();
  // The reference turns false once its object is gone, so this shows that `Restart` has already
  // destroyed the old manager when it returns.
  EXPECT_FALSE(before);
  WaitForLogin();
  EXPECT_TRUE(AssetbundleManager::IsReady());
  EXPECT_TRUE(MasterDataLoader::IsLoaded());
  // A manager that outlived the restart would make two here, and in the checks that follow.
  EXPECT_THAT(Scenes::FindAll<LogManager>(Search::All), SizeIs(1));
  EXPECT_THAT(Scenes::FindAll<ProfileManager>(Search::All), SizeIs(1));
  EXPECT_THAT(Scenes::FindAll<AssetbundleManager>(Search::All), SizeIs(1));
  EXPECT_THAT(Scenes::FindAll<AssetBundleManagerInitializer>(Search::All), SizeIs(1));
  EXPECT_THAT(Scenes::FindAll<DataCollectionSender>(Search::All), SizeIs(1));
  EXPECT_THAT(Scenes::FindAll<WebRequestManager>(Search::All), SizeIs(1));
  // Lets go of the request that the first boot left hanging.
  Service().ClearFaults();
}

TEST_F(Boot, ARestartSignedInAsksForTheKidsAndTheirProgressOnceAsAColdStartDoes) {
  InEarlierRun([&] {
    Start();
    app->Home();
    SignIn();
  });
  const auto posts = [&] {
    return std::pair(Service().Journal(MsgType::PROFILE_GA_LIST_REQ).size(),
                     Service().Journal(MsgType::WUZZ_TESSLO2_STEM_GA_LIST_ALL_REQ).size());
  };
  const auto before = posts();
  Start();
  app->Home();
  // Extra time after the scene is up, so that a late second request would still be counted.
  app->Step(3);
  const auto cold = posts();
  EXPECT_EQ(cold, std::pair(before.first + 1, before.second + 1));

  AppManager::Restart();
  // Waiting for the intro first ensures that the main scene awaited next belongs to the new boot
  // and is not the one left by the restart.
  app->WaitScene("IntroScene");
  app->WaitScene("MainScene");
  app->Step(3);
  EXPECT_EQ(posts(), std::pair(cold.first + 1, cold.second + 1));
}

size_t ProgressAsked(LocalService& service) {
  return service.Journal(MsgType::WUZZ_TESSLO2_STEM_GA_LIST_ALL_REQ).size();
}

TEST_F(Boot, ASignInOnTheAccountPageAsksForTheKidsProgressOnce) {
  Start();
  app->Home();
  FirstDay(*app).SignIn();
  app->Step(3);
  // A total, not a difference: it also shows that the signed-out start before it asked for no
  // progress.
  EXPECT_EQ(ProgressAsked(Service()), 1);
}

TEST_F(Boot, TheBootAfterASignInWhoseKidsDidNotComeAsksForTheProgressOnce) {
  Start();
  app->Home();
  // The reply is not JSON, so the list of kids fails although the service did answer.
  Service().AddFault({.msgType = MsgType::PROFILE_GA_LIST_REQ, .reply = "<html></html>"});
  // The sign-in is not answered: the box of the list that failed restarts.
  AccountManager::Instance().LogIn("parent@example.com", "Meadow123", true, {});
  // The account has no kid chosen yet: its boot chooses one, once.
  app->WaitText("Something went wrong on our side");
  app->TakeErrors();
  // Counted with the box up and before OK, so anything the failed sign-in asked is left out and
  // the one added request is the new boot's.
  const size_t before = ProgressAsked(Service());
  app->Tap("OK");
  app->WaitScene("IntroScene");
  app->WaitScene("MainScene");
  app->Step(3);
  EXPECT_EQ(ProgressAsked(Service()), before + 1);
}

TEST_F(Boot, ACancelWhileTheAccountsKidsAreOnTheirWayEndsQuietly) {
  Start();
  app->Home();
  Service().AddFault({.msgType = MsgType::PROFILE_GA_LIST_REQ, .hang = true});
  AccountManager::Instance().LogIn("parent@example.com", "Meadow123", true, {});
  app->WaitAndTap("LoadingPopup/Dialog/Panel/Cancel");
  // The held list fails only now, after its waiter has gone.
  Service().ClearFaults();
  app->Step(10);
  app->TakeErrors();
  EXPECT_FALSE(MessageBoxPopup::IsShowing());
  EXPECT_FALSE(LoadingPopup::IsShowing());
  EXPECT_TRUE(app->CanTap("Profile"));
  // Still one request: neither the cancel nor the late failure made the app ask again.
  EXPECT_THAT(Service().Journal(MsgType::PROFILE_GA_LIST_REQ), SizeIs(1));
  Shot("sign-in-cancelled");
}

// The first four hold the boot at the version check or at one of three downloads. The last matches
// no request and does not hang, so its restart comes after a finished login.
INSTANTIATE_TEST_SUITE_P(
    Boot, RestartDuringStartUp,
    testing::Values(server::Fault{.msgType = MsgType::VERSION_CHECK_GET_REGION_URL_REQ,
                                  .hang = true},
                    server::Fault{.path = "/Android/Android", .hang = true},
                    server::Fault{.path = "/Android/fileInfo", .hang = true},
                    server::Fault{.path = "master_data_hash.txt", .hang = true},
                    server::Fault{.path = "nothing-asks-for-this"}));

}  // namespace
}  // namespace tesslo
