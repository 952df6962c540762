/*
 * Plays a parent who goes from the topic screen through the number lock into the settings, and
 * checks what the pages show, store and send. The fixture's helpers build on one another: Boot
 * brings the app to the topic screen, OpenMenu solves the lock on the way to the menu, and
 * OpenPage goes on to one page, so tests call them in that order. Results are read from the scene
 * tree, from the requests in the service's journal, and from the static state and stored
 * preferences that the pages write. Option rows, networks and languages that differ from Boot's
 * are set before the app starts.
 */
#include "content/bundles/assetbundle_manager.h"
#include "engine/device/device.h"
#include "engine/scene/scenes.h"
#include "engine/store/storage.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "settings/setting_options.h"
#include "settings/settings_wifi_manager.h"
#include "settings/terms_pages.h"
#include "shell/app_manager.h"
#include "shell/common_device_state.h"
#include "shell/config_player_prefs.h"
#include "shell/global_state_data.h"
#include "shell/kid_lock_popup.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Awaited twice after a clear: on the first start that follows, and again when an exercise is
// opened.
constexpr const char* kDownloadQuestion = "There is new content to download";

/// A parent on the topic screen, who goes into the settings.
class ParentSettings : public AppTest {
 protected:
  // The device is described before Start, because the texts that most tests look for are English.
  // A test that needs another device makes these calls itself instead of using Boot.
  void Boot() {
    SetDevice(R"({"language":"en","id":"device-1"})");
    Start();
    app->Home();
  }

  /// The lock's numbers, from the smallest.
  static std::vector<std::string> LockNumbers() {
    // The lock must be open here. Its buttons are read anew at each call, since a wrong tap draws
    // new numbers and an older list would no longer match them.
    auto* lock = Scenes::Find<KidLockPopup>();
    std::vector<int> numbers;
    numbers.reserve(lock->numberButtons.size());
    for (const Ref<Object>& button : lock->numberButtons) {
      numbers.push_back(std::stoi(button->FindBelow<Text>()->text));
    }
    // Sorting the numbers as ints puts 9 before 12; as texts, "12" would come before "9" and the
    // lock would be tapped in the wrong order.
    std::ranges::sort(numbers);
    std::vector<std::string> texts;
    texts.reserve(numbers.size());
    for (const int number : numbers) texts.push_back(std::to_string(number));
    return texts;
  }

  // Starts from the topic screen. Once Close takes taps the popup is ready, so LockNumbers can
  // follow at once.
  void OpenLock() {
    app->WaitAndTap("Profile");
    app->WaitAndTap("SettingsButton");
    app->WaitTappable("KidLock/Dialog/Panel/Close");
  }

  // Solves the lock by tapping its numbers in rising order. The range expression is evaluated
  // once, before the first tap, so the loop follows one fixed list.
  void OpenMenu() {
    OpenLock();
    for (const std::string& number : LockNumbers()) app->Tap(number);
    app->WaitScene("Settings");
    app->Step(0.5);
  }

  // Row and scene are given separately because Terms and Privacy both open
  // Settings_TermsOfService. The row may be a bare name or the end of a path: "Options" and
  // "Family/Options" reach the same page.
  void OpenPage(const std::string& row, const std::string& scene) {
    app->WaitAndTap(row);
    app->WaitScene(scene);
    app->Step(0.5);
  }

  // The reference points into the page that is open now, so look the switch up again for each
  // check instead of keeping it across a page change.
  static Toggle& Switch(const std::string& row) {
    return *Scenes::FindObject(row, Search::All)->FindChild("Switch")->Get<Toggle>();
  }

  /// How far a scroll view has moved from its top.
  /// The licence list's rows as they read: "name: licence".
  static std::vector<std::string> LicenceRows() {
    std::vector<std::string> rows;
    for (const Ref<Object>& row : Scenes::Find<OpenSourceLicensesManager>()->itemList) {
      const auto& info = row->Require<OpenLicenseInfo>();
      // The size is read before the push, so it is the index of the row at hand. Row n must carry
      // page n, because LicencePages pairs rows and pages by position.
      EXPECT_EQ(info.pageIndex, static_cast<int>(rows.size()));
      rows.push_back(info.title->text + ": " + row->FindChild("Licence")->Require<Text>().text);
    }
    return rows;
  }

  /// The licence pages' texts, each as "name: licence" from the row that opens it and the
  /// licence that its second line names.
  static std::vector<std::string> LicencePages(const std::vector<std::string>& rows) {
    // Must run while the licence text scene is loaded, with the rows collected earlier from the
    // list scene.
    std::vector<std::string> pages;
    for (const Ref<Object>& page : Scenes::Find<OpenSourceInfoManager>()->itemList) {
      const std::string& text = page->Require<Text>().text;
      // The licence is what stands between the first and second line breaks: in "SQLite\nSome
      // licence\n..." the first break is at 6, so start is 7 and "Some licence" is cut out. A text
      // without a break gives npos + 1, which is 0, and is searched from its beginning.
      const size_t start = text.find('\n') + 1;
      const std::string licence = text.substr(start, text.find('\n', start) - start);
      // A page beyond the last row gets an empty name and so reads ": licence", which makes the
      // comparison with the rows fail instead of reading past their end.
      const std::string& row = pages.size() < rows.size() ? rows[pages.size()] : "";
      // The name ends at the row's first colon, so a licence name that held a colon itself would
      // be cut short and not match.
      pages.push_back(row.substr(0, row.find(':')) + ": " + licence);
    }
    return pages;
  }

  // The content's y grows as the list is dragged up. The tests ask for more than 300 after
  // Scroll's drag of 400, so the exact distance is left open.
  static float Scrolled(const std::string& name) {
    return Scenes::FindObject(name)->FindChild("Viewport/Content")->AnchoredPosition().y;
  }

  // Drags upwards by 400 design units, for example from {640, 500} to {640, 100}. The starting y
  // must therefore be at least 400 for the drag to end on the screen.
  void Scroll(Vec2 at) { app->Drag(FromDesign(at), FromDesign(at + Vec2{0, -400}), 0.3); }
};

TEST_F(ParentSettings, TheNumberLockStandsBeforeTheMenuAndAClosedLockLeavesTheScreenUsable) {
  Boot();
  OpenLock();
  Shot("lock");
  // A wrong first tap draws new numbers.
  const std::vector<std::string> first = LockNumbers();
  // The list is sorted, so its last number is the largest, while the lock expects the smallest
  // first.
  app->Tap(first.back());
  app->Step(0.5);
  app->Tap("KidLock/Dialog/Panel/Close");
  app->Step(0.5);
  EXPECT_TRUE(Scenes::IsLoaded("MainScene"));
  EXPECT_FALSE(Scenes::IsLoaded("Settings"));
  // Nothing blocks the screen after the lock has closed.
  EXPECT_FALSE(Scenes::FindObject("SettingsBlock", Search::All)->IsActive());
  // SettingsButton is tapped without Profile before it, so this also checks that the button can
  // still be reached after the lock has closed.
  app->WaitAndTap("SettingsButton");
  app->WaitTappable("KidLock/Dialog/Panel/Close");
  // The numbers are read again, because those in `first` belong to the lock before the wrong tap.
  for (const std::string& number : LockNumbers()) app->Tap(number);
  app->WaitScene("Settings");
  app->Step(0.5);
  Shot("menu");
  EXPECT_TRUE(app->Shows("Options"));
  EXPECT_TRUE(app->CanTap("Family/Account"));
  EXPECT_TRUE(app->CanTap("Family/Children"));
  EXPECT_EQ(Scenes::FindObject("Family")->Size().y, 296);
  // The account row leads to the account pages, and back comes back.
  app->Tap("Family/Account");
  app->WaitScene("Account");
  app->Step(0.5);
  Shot("account");
  app->Key("Escape");
  app->WaitScene("Settings");
  app->Step(0.5);
  app->Tap("Support");
  app->Step(0.2);
  // The support row opens an address outside the app, so there is no scene to wait for; the check
  // reads the last target that the device was asked to open.
  EXPECT_EQ(Device::Current().Opened().back().target, "https://tesslo.example/support");

  app->Key("Escape");
  app->WaitScene("MainScene");
}

/// What a parent taps that is less than 64 units high, as "path (height)", at 1280 by 720.
std::vector<std::string> SmallControls(const Driver& app) {
  // Judges only what is on the screen at the time of the call, so it runs again after each page or
  // popup opens. Callers wait for the page first, since a screen without controls gives an empty
  // list too.
  constexpr int kLeastHeight = 64;
  std::vector<std::string> small;
  for (const SeenObject& seen : app.Look().objects) {
    // The comparison is strict: a control of 64 passes and one of 63 is listed.
    if (seen.tappable && seen.rect[3] < kLeastHeight) {
      small.push_back(fmt::format("{} ({})", seen.path, seen.rect[3]));
    }
  }
  return small;
}

TEST_F(ParentSettings, NoControlOfTheParentsPagesIsLowerThanAFinger) {
  // The wifi row gives the Options page its Networks button, and the network in the device's
  // description gives the wifi page a row to wait for. Both are set before Start.
  Configure(R"({"optionRows": {"wifi": true}})");
  SetDevice(R"({"language": "en", "id": "device-1", "wifi": {"joined": "Home", "networks": [
      {"ssid": "Home", "password": "sunflower", "levelDbm": -48}]}})");
  Start();
  app->Home();
  OpenLock();
  EXPECT_THAT(SmallControls(*app), IsEmpty()) << "the number lock";
  for (const std::string& number : LockNumbers()) app->Tap(number);
  app->WaitScene("Settings");
  app->Step(0.5);
  EXPECT_THAT(SmallControls(*app), IsEmpty()) << "the menu";
  // Two rows share one scene, so a failure is reported by its row. The account page is visited
  // here signed out, and once more after the sign-in below.
  const std::pair<const char*, const char*> pages[] = {{"Family/Options", "Settings_Options"},
                                                       {"App/Terms", "Settings_TermsOfService"},
                                                       {"App/Privacy", "Settings_TermsOfService"},
                                                       {"App/Licenses", "Settings_OpenSource"},
                                                       {"App/About", "Settings_About"},
                                                       {"Family/Account", "Account"}};
  for (const auto& [row, scene] : pages) {
    OpenPage(row, scene);
    EXPECT_THAT(SmallControls(*app), IsEmpty()) << row;
    // This page and Options lead one level deeper. Each branch comes back to `scene` before it
    // ends, so that the Escape shared by all pages goes to the menu.
    if (std::string(scene) == "Settings_OpenSource") {
      app->Tap("License0");
      app->WaitScene("Settings_OpenSourceInfo");
      app->Step(0.5);
      EXPECT_THAT(SmallControls(*app), IsEmpty()) << "a licence";
      app->Key("Escape");
      app->WaitScene(scene);
    }
    if (std::string(scene) == "Settings_Options") {
      app->Tap("Networks");
      app->WaitScene("Settings_Wifi");
      // Waits for a network and not just for the scene, because the list is filled only after a
      // search; measured earlier, it would have no rows to check.
      app->WaitTappable("Home");
      EXPECT_THAT(SmallControls(*app), IsEmpty()) << "the networks";
      app->Key("Escape");
      app->WaitScene(scene);
    }
    app->Key("Escape");
    app->WaitScene("Settings");
    app->Step(0.5);
  }

  // A sign-in takes the app back to the topics.
  app->Key("Escape");
  app->WaitScene("MainScene");
  SignIn();
  app->Step(1);
  OpenMenu();
  OpenPage("Family/Account", "Account");
  EXPECT_THAT(SmallControls(*app), IsEmpty()) << "the account of a parent signed in";
  app->Key("Escape");
  app->WaitScene("Settings");
  app->Step(0.5);
  OpenPage("Family/Children", "Settings_KidsInformation");
  EXPECT_THAT(SmallControls(*app), IsEmpty()) << "the children";
  app->Tap("Create_btn");
  app->Step(0.5);
  EXPECT_THAT(SmallControls(*app), IsEmpty()) << "a new child's form";
  app->Tap("CreateKidsInfo/Panel/Back_btn");
  app->Step(0.5);
  app->Key("Escape");
  app->WaitScene("Settings");
  app->Step(0.5);
  app->Key("Escape");
  app->WaitScene("MainScene");
  app->WaitAndTap("Profile");
  app->WaitAndTap("Dashboard");
  app->WaitScene("Pindora_DashboardPopupScene");
  app->Step(1);
  EXPECT_THAT(SmallControls(*app), IsEmpty()) << "the dashboard";
}

TEST_F(ParentSettings, TheTermsAndLicencesScrollAndEachLicenceOpensItsOwnText) {
  Boot();
  OpenMenu();
  OpenPage("Terms", "Settings_TermsOfService");
  EXPECT_TRUE(app->Shows("Terms of service"));
  EXPECT_TRUE(app->Shows("1. Who offers Tesslo"));
  Shot("terms");
  Scroll({640, 500});
  app->Step(1);
  EXPECT_GT(Scrolled("Sheet"), 300);
  // This page is left by its own button and the licence pages by the Escape key, so both ways back
  // are tried.
  app->Tap("Back");
  app->WaitScene("Settings");
  app->Step(0.5);

  OpenPage("Privacy", "Settings_TermsOfService");
  EXPECT_TRUE(app->Shows("Privacy policy"));
  EXPECT_TRUE(app->Shows("2. The parent’s account"));
  app->Tap("Back");
  app->WaitScene("Settings");
  app->Step(0.5);

  OpenPage("Licenses", "Settings_OpenSource");
  EXPECT_TRUE(app->Shows("Fluent Emoji"));
  Shot("licences");
  // Those of the family's other apps stay hidden.
  EXPECT_FALSE(app->Shows("Portalo launcher"));
  // The pictures are read by libpng and libjpeg-turbo, and nothing else decodes them.
  const std::vector<std::string> rows = LicenceRows();
  // Asks only that these two are among the rows, so a further licence does not break the test.
  // Rows begin with the name, which lets the next check match by name whatever licence follows it.
  EXPECT_THAT(rows, testing::IsSupersetOf(
                        {"libpng: libpng License", "libjpeg-turbo: IJG, BSD 3-Clause and zlib"}));
  EXPECT_THAT(rows, testing::Not(testing::Contains(testing::StartsWith("SDL2_image"))));
  Scroll({640, 560});
  app->Step(1);
  EXPECT_GT(Scrolled("List"), 300);
  app->WaitAndTap("SQLite");
  app->WaitScene("Settings_OpenSourceInfo");
  app->Step(0.5);
  EXPECT_TRUE(app->Shows("SQLite"));
  EXPECT_TRUE(app->Shows("May you do good and not evil."));
  Shot("licence");
  // Every row opens its own licence's text.
  EXPECT_EQ(LicencePages(rows), rows);
  // One visit was enough for the check of all texts: itemList holds a page for each row, and the
  // comparison fails as well when the counts differ.
  app->Key("Escape");
  app->WaitScene("Settings_OpenSource");

  app->Key("Escape");
  app->WaitScene("Settings");
  OpenPage("About", "Settings_About");
  EXPECT_TRUE(app->Shows("Version " + GlobalStateData::version));
  app->Step(0.5);
  Shot("about");
}

TEST_F(ParentSettings, ClearingDownloadsRestartsIntoAFirstStartAndTheNextExerciseDownloadsAgain) {
  Boot();
  // Opening the exercise puts its bundle into the cache. Without this step the check after the
  // clear would pass even if nothing had been removed.
  app->Open(80101);
  EXPECT_TRUE(AssetbundleManager::IsCached("BalloonPop_Scenes"));
  AppManager::instance->NextSceneChange(SceneLevel::MainScene);
  app->WaitScene("MainScene");
  OpenMenu();
  OpenPage("Options", "Settings_Options");
  app->Tap("Clear");
  app->WaitText("Remove all downloads?");
  // No keeps everything.
  app->Tap("Pair/No");
  app->Step(0.5);
  EXPECT_TRUE(AssetbundleManager::IsCached("BalloonPop_Scenes"));
  app->Tap("Clear");
  app->WaitAndTap("Pair/Yes");
  app->WaitAndTap("Single/Ok");
  app->WaitScene("IntroScene");
  // The restart has to count as a first start, with the flag set again and the download question
  // asked before the topics appear.
  EXPECT_TRUE(GlobalStateData::initial_execution);
  EXPECT_FALSE(AssetbundleManager::IsCached("BalloonPop_Scenes"));
  app->WaitText(kDownloadQuestion);
  app->Home();
  // The first start's download does not stand in for the exercise's own, so the question has to
  // come a second time on this way.
  app->WaitAndTap("Topic8");
  app->WaitAndTap("Lesson801");
  app->WaitAndTap("Exercise1");
  app->WaitText(kDownloadQuestion);
}

// The parameter is the service's answer: true accepts the save, false refuses it with
// SYS_SESSION_REQUIRED. It is also the expected end state, since the switch and usingCellular stay
// on only after an acceptance.
class OptionSave : public ParentSettings, public testing::WithParamInterface<bool> {};

TEST_P(OptionSave, MobileDataIsStoredOnlyWhenTheServiceTookItAndTheSwitchFollows) {
  const bool isAccepted = GetParam();
  Boot();
  // The session pair has to be there before the save. With an access token alone no request goes
  // out, as a later test checks.
  CommonGlobalStateData::sessionSet.SetSession("session-1", "account-1");
  Service().AddFault({.msgType = MsgType::ACCOUNT_SAVE_OPTION_REQ,
                      .errCode = isAccepted ? ErrCode::NONE : ErrCode::SYS_SESSION_REQUIRED});
  OpenMenu();
  OpenPage("Options", "Settings_Options");
  // Fatal, because the taps below only mean "turn on" if the switch starts off.
  ASSERT_FALSE(Switch("option_cellular").isOn);

  app->Tap("option_cellular/Switch");
  // No leaves it off, and nothing goes out.
  app->WaitAndTap("Pair/No");
  app->Step(0.5);
  EXPECT_FALSE(Switch("option_cellular").isOn);
  EXPECT_THAT(Service().Journal(MsgType::ACCOUNT_SAVE_OPTION_REQ), IsEmpty());

  app->Tap("option_cellular/Switch");
  app->WaitAndTap("Pair/Yes");
  // Waits for the request first and then gives the reply a second to arrive. Until the reply is
  // there the switch shows the waiting choice, which would look like an acceptance.
  ASSERT_TRUE(
      app->StepUntil([&] { return !Service().Journal(MsgType::ACCOUNT_SAVE_OPTION_REQ).empty(); }));
  app->Step(1);
  // The whole body is compared as text, so the order of the fields counts, and a second request
  // would fail the match. useCellular is 1 for both answers, because the request carries the
  // choice wanted and not the one stored.
  EXPECT_THAT(Service().Journal(MsgType::ACCOUNT_SAVE_OPTION_REQ),
              ElementsAre(R"({"msgType":1211,"session":"session-1","logAccId":"account-1",)"
                          R"("sysLang":1,"useCellular":1,"option":""})"));
  EXPECT_EQ(Switch("option_cellular").isOn, isAccepted);
  EXPECT_EQ(CommonGlobalStateData::usingCellular, isAccepted);
  // A refusal is said once, and the switch turning back sends nothing more.
  if (!isAccepted) app->WaitAndTap("Single/Ok");
  app->Step(2);
  EXPECT_EQ(Service().Journal(MsgType::ACCOUNT_SAVE_OPTION_REQ).size(), 1u);
  // The errors are taken for both answers but compared only for an accepted save, where one line
  // that reports no error is expected.
  const std::vector<std::string> errors = app->TakeErrors();
  if (isAccepted) EXPECT_THAT(errors, ElementsAre("############ no error ############"));
}

INSTANTIATE_TEST_SUITE_P(Answers, OptionSave, testing::Bool());

// GoogleTest instantiates parameters per suite, so this subclass needs its own instantiation
// below, although it inherits the parameter and its meaning.
class OptionSaveAfterThePage : public OptionSave {};

TEST_P(OptionSaveAfterThePage, AReplyThatComesOnceThePageIsLeftIsStillApplied) {
  const bool isAccepted = GetParam();
  Boot();
  CommonGlobalStateData::sessionSet.SetSession("session-1", "account-1");
  // Held long enough for the parent to leave the page and to open it again.
  Service().AddFault({.msgType = MsgType::ACCOUNT_SAVE_OPTION_REQ,
                      .delayMs = 8000,
                      .errCode = isAccepted ? ErrCode::NONE : ErrCode::SYS_SESSION_REQUIRED});
  OpenMenu();
  OpenPage("Options", "Settings_Options");
  app->Tap("option_cellular/Switch");
  app->WaitAndTap("Pair/Yes");
  // The page may only be left once the request is out; an Escape before that would not test a
  // reply that comes late.
  ASSERT_TRUE(
      app->StepUntil([&] { return !Service().Journal(MsgType::ACCOUNT_SAVE_OPTION_REQ).empty(); }));
  app->Key("Escape");
  app->WaitScene("Settings");
  ASSERT_FALSE(Scenes::IsLoaded("Settings_Options")) << "the page is gone before the reply";
  // A new page shows the choice that waits for its reply.
  OpenPage("Options", "Settings_Options");
  // After a refusal that came early the notice would already be up, so this stops the test if the
  // 8000 ms delay did not outlast the way out and back.
  ASSERT_FALSE(app->CanTap("Single/Ok")) << "the reply came too soon for this test";
  EXPECT_TRUE(Switch("option_cellular").isOn);

  // The two answers leave different traces to wait for: an acceptance turns the stored
  // USE_CELLULAR to 1, while a refusal brings the notice and leaves it at 0. The limit of 15
  // seconds is longer than the 8 seconds of delay.
  if (isAccepted) {
    ASSERT_TRUE(
        app->StepUntil([] { return Storage::Preferences().GetInt("USE_CELLULAR", 0) == 1; }, 15));
  } else {
    ASSERT_TRUE(app->StepUntil([&] { return app->CanTap("Single/Ok"); }, 15));
    app->Tap("Single/Ok");
    app->Step(0.5);
    EXPECT_EQ(Storage::Preferences().GetInt("USE_CELLULAR", 0), 0);
  }
  EXPECT_EQ(CommonGlobalStateData::usingCellular, isAccepted) << "a refusal turns the choice back";
  EXPECT_EQ(Switch("option_cellular").isOn, isAccepted) << "on the page that is open now";
  const std::vector<std::string> errors = app->TakeErrors();
  if (isAccepted) EXPECT_THAT(errors, ElementsAre("############ no error ############"));
}

INSTANTIATE_TEST_SUITE_P(Answers, OptionSaveAfterThePage, testing::Bool());

TEST_F(ParentSettings, MobileDataOfAParentSignedInByTokenAloneStaysOnTheDevice) {
  Boot();
  OpenMenu();
  OpenPage("Family/Account", "Account");
  // Signs in through the form and not with SetSession, because the test needs a parent who has an
  // access token but no session pair.
  app->Tap("Account/LogIn/User/EmailInput/EmailField");
  app->Type("parent@example.com");
  app->Tap("Account/LogIn/Password");
  app->Type("Meadow123");
  app->Tap("Account/LogIn/LogInButton");
  app->WaitScene("Settings");
  app->Step(0.5);
  // Fatal, since without a sign-in the missing request further down would say nothing about
  // tokens.
  ASSERT_FALSE(CommonGlobalStateData::accessToken.empty());
  OpenPage("Options", "Settings_Options");
  app->Tap("option_cellular/Switch");
  app->WaitAndTap("Pair/Yes");
  // A request that is never sent cannot be waited for, so two seconds pass before the journal is
  // checked.
  app->Step(2);
  // The service refuses an option save without the session pair, so none goes out.
  EXPECT_THAT(Service().Journal(MsgType::ACCOUNT_SAVE_OPTION_REQ), IsEmpty());
  // No reply is awaited here: the choice holds and is stored on the device at once, unlike a save
  // that the service refuses.
  EXPECT_TRUE(Switch("option_cellular").isOn);
  EXPECT_TRUE(CommonGlobalStateData::usingCellular);
  EXPECT_EQ(Storage::Preferences().GetInt("USE_CELLULAR", 0), 1);
}

TEST_F(ParentSettings, TheConsentAndTheTermsPagesReadWhollyInTheLanguageOfTheApp) {
  // Both the kept language and the device's are French. Boot is not used, as it would describe an
  // English device.
  KeepLanguage(SystemLanguage::French);
  SetDevice(R"({"language":"fr","id":"device-1"})");
  Start();
  app->WaitAndTap("Pair/Yes");
  // The consent: each page's summary, then its articles, in French.
  app->WaitText("Ces conditions s’appliquent à toute utilisation de Tesslo.");
  EXPECT_TRUE(app->Shows("1. Qui propose Tesslo"));
  Shot("consent_terms_french");
  app->Tap("Terms/Agree/Box");
  // Ticking the box of the terms is what brings the privacy text; there is no separate step
  // between the two.
  app->WaitText("1. Qui nous sommes");
  EXPECT_TRUE(app->Shows("En bref\u00a0: Tesslo garde"));
  Shot("consent_privacy_french");
  app->Home();
  OpenMenu();
  OpenPage("Terms", "Settings_TermsOfService");
  EXPECT_TRUE(app->Shows("Conditions d’utilisation"));
  EXPECT_TRUE(app->Shows("1. Qui propose Tesslo"));
  EXPECT_FALSE(app->Shows("Who offers Tesslo"));
  Shot("terms_french");
  app->Tap("Back");
  app->WaitScene("Settings");
  app->Step(0.5);
  OpenPage("Privacy", "Settings_TermsOfService");
  EXPECT_TRUE(app->Shows("Politique de confidentialité"));
  EXPECT_TRUE(app->Shows("1. Qui nous sommes"));
  Shot("privacy_french");
}

TEST_F(ParentSettings, TheLanguageChosenOnTheOptionsPageSpeaksFromTheNextStartsFirstText) {
  // The choice is made in a run of its own, so the Start below has only what was stored to go by.
  InEarlierRun([&] {
    Boot();
    OpenMenu();
    OpenPage("Options", "Settings_Options");
    Shot("options_english");
    app->Tap("Lang_French");
    app->Step(0.5);
    // The open page changes its words at once, without waiting for a restart.
    EXPECT_TRUE(app->Shows("Langue"));
    Shot("options_french");
  });
  Start();
  app->WaitText("Touchez pour commencer");
  app->Home();
  OpenMenu();
  OpenPage("Options", "Settings_Options");
  // CheckText is active only on the pill of the chosen language, so one pill must have it and the
  // other must not.
  EXPECT_TRUE(Scenes::FindObject("Lang_French")->FindChild("CheckText")->IsActive());
  EXPECT_FALSE(Scenes::FindObject("Lang_English")->FindChild("CheckText")->IsActive());
  // Back to English, which the start after this one speaks again.
  app->Tap("Lang_English");
  app->Step(0.5);
  EXPECT_TRUE(app->Shows("Language"));
  // Stands in for another start. Korean was not chosen anywhere in this test, so if
  // LoadSavedLanguage did nothing it would remain and the check would fail.
  LocalizedTextManager::systemLanguage = SystemLanguage::Korean;
  LocalizedTextManager::LoadSavedLanguage();
  EXPECT_EQ(LocalizedTextManager::systemLanguage, SystemLanguage::English);
}

TEST_F(ParentSettings, TheOptionsPageKeepsItsWordsWholeAndClearOfTheirPillsInEveryLanguage) {
  // The pills' ends that a word keeps free, at the least.
  constexpr float kRoomToTheEnd = 16;
  // Returns a reference into the live text, so the layout is read at once and not kept over a
  // change of language.
  const auto layout = [](const std::string& path) -> const TextLayout& {
    return Scenes::FindObject("option_cleardownload")
        ->FindChild(path)
        ->Get<Text>()
        ->CurrentLayout();
  };
  Boot();
  OpenMenu();
  OpenPage("Options", "Settings_Options");
  // The app starts in English, so English comes last: each tap then changes the language, while a
  // first tap on English would change nothing.
  for (const char* language : {"Korean", "French", "Spanish", "ChineseSimplified", "English"}) {
    app->Tap(std::string("Lang_") + language);
    app->Step(0.5);
    // The clear button's word is as large as the name of its row.
    EXPECT_EQ(layout("Clear/Label").fontSize, layout("Label").fontSize) << language;
    Object& pill = *Scenes::FindObject(std::string("Lang_") + language);
    const float word = pill.FindChild("CheckText")->Get<Text>()->CurrentLayout().size.x;
    // Room is kept at both ends: on a pill 200 units wide the word may take at most 200 - 2 * 16 =
    // 168.
    EXPECT_LE(word, pill.Size().x - 2 * kRoomToTheEnd) << language;
  }
}

TEST_F(ParentSettings, AParentJoinsOpenAndSecuredNetworksByTheirRealNames) {
  Configure(R"({"optionRows": {"wifi": true}})");
  // Two names differ only in a blank and a hyphen, one open network is heard twice, and one has no
  // name. The page must keep the first two apart, list the repeated one once and leave out the
  // nameless one.
  SetDevice(R"({"language": "en", "id": "device-1", "wifi": {"joined": "Home", "networks": [
      {"ssid": "Home", "password": "sunflower", "levelDbm": -48},
      {"ssid": "My Home-5G", "password": "sunflower", "levelDbm": -70},
      {"ssid": "MyHome5G", "password": "different", "levelDbm": -60},
      {"ssid": "Corner Cafe", "levelDbm": -88},
      {"ssid": "Corner Cafe", "levelDbm": -57},
      {"ssid": "", "password": "unlisted", "levelDbm": -40}]}})");
  Start();
  app->Home();
  OpenMenu();
  OpenPage("Options", "Settings_Options");
  EXPECT_TRUE(app->Shows("Connected to Home"));
  Shot("options");
  app->Tap("Networks");
  app->WaitScene("Settings_Wifi");
  EXPECT_TRUE(app->Shows("Looking for networks…"));
  app->WaitTappable("Corner Cafe");
  // Turns each row into one text, such as "Home 4 WPA joined", so that order, level, security and
  // state are compared together.
  const auto rows = [] {
    std::vector<std::string> shown;
    for (const ScanWifiData& row : Scenes::Find<Settings_WifiManager>()->Rows()) {
      shown.push_back(fmt::format("{} {} {}{}", row.SSID, row.wifi_level,
                                  EnumName(row.securityType), row.current_wifi ? " joined" : ""));
    }
    return shown;
  };
  // -48 dBm reads as level 4, -60 as 3 and -70 as 2. Corner Cafe appears once at level 3, which
  // comes from its signal of -57 and not from the weaker -88. The order is not by strength: level
  // 2 stands before level 3.
  EXPECT_THAT(rows(), ElementsAre("Home 4 WPA joined", "My Home-5G 2 WPA", "MyHome5G 3 WPA",
                                  "Corner Cafe 3 OPEN"));
  Shot("wifi");

  // An open network joins at once.
  app->Tap("Corner Cafe");
  // Corner Cafe was the last row, so finding it in front shows both that the join worked and that
  // the joined network moves to the top.
  ASSERT_TRUE(app->StepUntil([&] { return rows().front() == "Corner Cafe 3 OPEN joined"; }));

  // A wrong password says so and leaves the list and the joined network as they were.
  app->Tap("MyHome5G");
  app->WaitTappable("Password/Panel/Field");
  app->Tap("Password/Panel/Field");
  // This is the password of "My Home-5G", so a join here would mean that the two similar names had
  // been mixed up.
  app->Type("sunflower");
  app->Tap("Password/Panel/Join");
  app->WaitText("Could not join this network.");
  app->Tap("Single/Ok");
  EXPECT_EQ(rows().front(), "Corner Cafe 3 OPEN joined");
  EXPECT_EQ(CommonDeviceState::GetWifiConfiguration().value_or(KnownWifi{}).ssid, "Corner Cafe");

  // A secured one asks for eight characters that are not all blanks.
  app->Tap("My Home-5G");
  app->WaitTappable("Password/Panel/Field");
  EXPECT_TRUE(app->Shows("My Home-5G"));
  Shot("wifi_password");
  app->Tap("Password/Panel/Field");
  // Eight blanks have the required length, so only the rule against blanks can keep Join off.
  app->Type("        ");
  app->Step(0.2);
  EXPECT_FALSE(app->CanTap("Password/Panel/Join"));
  // Removes the eight blanks one by one, so that they do not stay in front of the password typed
  // next.
  for (int blank = 0; blank < 8; ++blank) app->Key("Backspace");
  // The network's password has no blanks at its ends, yet the join has to succeed, so those typed
  // around it must be dropped on the way.
  app->Type(" sunflower ");
  app->Step(0.2);
  app->Tap("Password/Panel/Join");
  ASSERT_TRUE(app->StepUntil([&] { return rows().front() == "My Home-5G 2 WPA joined"; }));
  EXPECT_EQ(CommonDeviceState::GetWifiConfiguration().value_or(KnownWifi{}).ssid, "My Home-5G");

  app->Key("Escape");
  app->WaitScene("Settings_Options");
  app->Step(0.5);
  EXPECT_TRUE(app->Shows("Connected to My Home-5G"));

  // Wifi goes off and on again behind the loading popup; the tablet then rejoins by itself.
  app->Tap("option_wifi/Switch");
  ASSERT_TRUE(app->StepUntil([] { return !AndroidWifiManager::IsWifiEnabled(); }));
  app->WaitText("Not connected");
  // The switch takes no taps while the loading popup is up, so the second tap has to wait for it.
  app->WaitTappable("option_wifi/Switch");
  app->Tap("option_wifi/Switch");
  // The name is left out because the tablet chooses which known network to rejoin, and it has
  // joined more than one by now.
  app->WaitText("Connected to ");
  EXPECT_TRUE(Scenes::IsLoaded("Settings_Options"));
}

TEST_F(ParentSettings, TheRowsShownSetTheHeightAndVideoQualityIsAskedOnlyWhenItChanges) {
  Configure(R"({"optionRows": {"definition": true}})");
  Boot();
  OpenMenu();
  OpenPage("Options", "Settings_Options");
  // Language, mobile data, clearing and video quality, and the list's margin.
  EXPECT_EQ(Scenes::FindObject("Rows")->Size().y, 150 + 84 + 84 + 84 + 82);
  // Rows that the configuration does not name must take no taps, just as they add nothing to the
  // height above.
  EXPECT_FALSE(app->CanTap("option_wifi/Switch"));
  EXPECT_FALSE(app->CanTap("option_bluetoothpen/Switch"));
  EXPECT_FALSE(app->CanTap("option_turnoff_kidsmode/Open"));

  app->Tap("Toggle_FHD");
  app->WaitText("Videos will play in the quality you chose.");
  app->Tap("Single/Ok");
  // The toggles' names and the states are one step apart: Toggle_FHD sets DefinitionState::HD,
  // stored as 1, and Toggle_HD sets SD, stored as 0.
  EXPECT_EQ(CommonGlobalStateData::definitionState, DefinitionState::HD);
  EXPECT_EQ(ConfigPlayerPrefs::getInt(CONFIGIDX::KEY_DEFINITION), 1);
  app->Step(0.5);
  app->Tap("Toggle_HD");
  app->WaitAndTap("Single/Ok");
  EXPECT_EQ(CommonGlobalStateData::definitionState, DefinitionState::SD);
  EXPECT_EQ(ConfigPlayerPrefs::getInt(CONFIGIDX::KEY_DEFINITION), 0);
}

TEST_F(ParentSettings, WithAListOfDownloadsOnlyTheChosenOnesAreClearedAndNothingRestarts) {
  Boot();
  app->Open(80101);
  AppManager::instance->NextSceneChange(SceneLevel::MainScene);
  app->WaitScene("MainScene");
  // This callback is what makes Clear open a list; without it the page offers to remove everything
  // and restarts the app. It is static and outlives the page, so the test empties it at its end.
  Setting_Options::OnUpdateClearContents = [](std::vector<Options_ClearContents::ItemInfo>& items) {
    items = {{"Balloons", "BalloonPop_Scenes"},
             {"Showcase", "Showcase"},
             {"Counting", "NumbersReview_3"}};
  };
  OpenMenu();
  OpenPage("Options", "Settings_Options");
  app->Tap("Clear");
  app->WaitTappable("BalloonPop_Scenes/Box");
  auto& panel = *Scenes::Find<Options_ClearContents>();
  EXPECT_FALSE(panel.clearButton->interactable);
  app->Tap("BalloonPop_Scenes/Box");
  // Two taps choose Showcase and take it back, so it has to survive the clear.
  app->Tap("Showcase/Box");
  app->Tap("Showcase/Box");
  EXPECT_TRUE(panel.clearButton->interactable);
  app->Tap("NumbersReview_3/Box");
  // The full path is needed because the page beneath has a Clear of its own, tapped above to open
  // this panel.
  app->Tap("ClearPanel/Panel/Clear");
  app->WaitAndTap("Pair/Yes");
  app->Step(0.5);
  std::vector<std::string> left;
  left.reserve(panel.Items.size());
  for (const Ref<Options_DownloadItem>& row : panel.Items) left.push_back(row->ItemName());
  EXPECT_THAT(left, ElementsAre("Showcase"));
  // The chosen rows are gone, so nothing is chosen any more and the button turns off again.
  EXPECT_FALSE(panel.clearButton->interactable);
  EXPECT_FALSE(AssetbundleManager::IsCached("BalloonPop_Scenes"));
  EXPECT_THAT(
      Setting_Options::clearContents.value_or(std::vector<Options_ClearContents::ItemInfo>{}),
      ElementsAre(Options_ClearContents::ItemInfo{"Showcase", "Showcase"}));
  // Gives a restart time to begin; it would take the app away from this page, as clearing without
  // a list does.
  app->Step(1);
  EXPECT_TRUE(Scenes::IsLoaded("Settings_Options"));
  Setting_Options::OnUpdateClearContents = {};
}

}  // namespace
}  // namespace tesslo
