/*
 * Plays one family's whole day through the app's own screens against a test service, then checks
 * the requests that the service received. The steps run in a fixed order because they build on
 * each other: the account must exist before the second child is added, the story must be read
 * before the dashboard can count it, and the account page offers sign-out only to a signed-in
 * parent. The fixture holds the start time and the screen helpers, and the service's journal is
 * the shared record that later steps read back. One test plays the day alone, while the other
 * hooks into it just before sign-out to look for leaked secrets.
 */
#include <nlohmann/json.hpp>

#include <ctime>

#include "books/book.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/scene/scenes.h"
#include "learning/datacollection/data_collection_sender.h"
#include "profiles/profile_manager.h"
#include "shell/message_box_popup.h"
#include "tests/support/app_test.h"
#include "tests/support/log_capture.h"
#include "tests/support/number_lock.h"
#include "tests/support/secret_scan.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

/// The new child's form on the children's page.
constexpr const char* kForm = "CreateKidsInfo/Panel/Frame/";
/// The duck's story, the third button of the lesson "Animal friends".
constexpr int64_t kDuckStory = 90103;
// The reading loop turns the page six times and the last page gets its stay before the book is
// closed, so seven stays of ten seconds give at least 70 seconds, enough for one full minute on
// the dashboard.
constexpr int kDuckPages = 7;
/// A parent who reads along lets each page stay this long.
constexpr double kSecondsOnAPage = 10;
// The expected posts spell this address out again, so the two must change together.
constexpr const char* kAda = "ada@example.com";

/// A family's first day: the parent signs up from the guest's tablet, the child reads a story, and
/// the parent sees it on the dashboard before changing the password and signing out.
class ParentsJourney : public AppTest {
 protected:
  // The device's id, name and model come back word for word in the expected sign-in request.
  ParentsJourney() {
    // Wednesday 23 December 2026, half past four in the afternoon.
    std::tm date{.tm_min = 30, .tm_hour = 16, .tm_mday = 23, .tm_mon = 11, .tm_year = 126};
    // A negative value lets mktime work out for itself whether daylight saving applies.
    date.tm_isdst = -1;
    // mktime reads the date as local time and gives seconds. Widening to 64 bits before
    // multiplying keeps the milliseconds from overflowing where time_t is narrower.
    startTime = int64_t{std::mktime(&date)} * 1000;
    SetDevice(R"({"language":"en","id":"device-1","name":"Tesslo tablet","model":"Desktop"})");
  }

  void OpenParentsMenu() {
    // The settings button may already be within reach; the profile is opened first only when it is
    // not.
    if (!app->CanTap("SettingsButton")) app->WaitAndTap("Profile");
    app->WaitAndTap("SettingsButton");
    PassNumberLock(*app);
    app->WaitScene("Settings");
    app->Step(0.5);
  }
  void OpenAccount() {
    OpenParentsMenu();
    app->Tap("Family/Account");
    app->WaitScene("Account");
    app->Step(0.5);
  }
  // The tap gives the field the focus and the typing follows it; text already in the field is not
  // cleared here.
  void Fill(const std::string& field, const std::string& text) {
    app->Tap(field);
    app->Type(text);
  }
  /// The text of the box that is up, once it is; then its OK.
  std::string Ok() {
    // A fatal assertion cannot be used in a function that returns a string, so a missing box is
    // recorded and the helper goes on.
    EXPECT_TRUE(app->StepUntil(MessageBoxPopup::IsShowing)) << "no box came";
    app->Step(0.3);
    std::string message;
    // The message has to be read before OK is tapped, because the tap closes the box. It stays
    // empty if no object has this path.
    for (const SeenObject& seen : app->Look().objects) {
      if (seen.path.ends_with("MessageBox/Dialog/Panel/Body/Message")) message = seen.text;
    }
    app->Tap("Single/Ok");
    app->Step(0.5);
    return message;
  }
  /// From the settings back to the topic screen.
  void LeaveSettings() {
    // Callers may still be on their way back from the account or children's page, so Escape waits
    // until the settings are really there.
    app->WaitScene("Settings");
    app->Step(0.5);
    app->Key("Escape");
    app->WaitScene("MainScene");
    app->Step(0.5);
  }

  void ReadTheDuckStory() {
    app->Open(kDuckStory);
    ASSERT_TRUE(
        app->StepUntil([] { return Scenes::Find<Book>() && Scenes::Find<Book>()->IsReady(); }));
    // Turns pages 1 to 6; page 7 has no next page, so its stay comes after the loop.
    for (int page = 1; page < kDuckPages; ++page) {
      app->Step(kSecondsOnAPage);
      app->WaitAndTap("NextPage");
    }
    app->Step(kSecondsOnAPage);
    app->WaitAndTap("Close");
    app->WaitScene("LearningScene");
    // The reading record is queued, so an empty queue is awaited before the caller looks for it in
    // the journal.
    app->StepUntil([] { return DataCollectionSender::instance->Count() == 0; });
  }

  std::string DashboardText(const std::string& path) {
    for (const SeenObject& seen : app->Look().objects) {
      if (seen.path == "Dashboard/Panel/" + path) return seen.text;
    }
    // Tells an object that is not on screen from one that shows an empty text.
    return "(hidden)";
  }

  /// The requests of the parent's own pages, oldest first, with made-up values named.
  std::vector<std::string> ParentsPosts(const std::map<std::string, std::string>& names) {
    std::vector<std::string> lines;
    for (std::string body : Service().Journal()) {
      // The number is left open at its end, so 31 takes in 3101, 3111 and 3119, and 32 takes in
      // 3201 and 3205.
      const bool isParents =
          body.starts_with(R"({"msgType":31)") || body.starts_with(R"({"msgType":32)") ||
          body.starts_with(R"({"msgType":4023)") || body.starts_with(R"({"msgType":1319)");
      if (!isParents) continue;
      // Each value is replaced wherever it stands in the body; with an empty map the bodies stay
      // as they were sent.
      for (const auto& [value, name] : names) body = ReplaceAll(body, value, name);
      lines.push_back(body);
    }
    return lines;
  }
  // Cuts a string member out of the raw body, which must contain it. The 4 counts the two quotes
  // around the name, the colon and the value's opening quote: for profId the value starts 10
  // characters after the match.
  static std::string Member(const std::string& body, const std::string& name) {
    const size_t start = body.find("\"" + name + "\":\"") + name.size() + 4;
    return body.substr(start, body.find('"', start) - start);
  }

  /// `beforeSignOut` runs while the parent is still signed in, after the new password.
  void PlayTheFirstDay(const std::function<void()>& beforeSignOut = [] {});
  void SignUpAndSignIn();
  void AddABrother();
  void LookAtTheWeek(int64_t minutes);
  void ChangeThePasswordAndSignOut(const std::function<void()>& beforeSignOut);
  void ExpectTheParentsPosts();
};

void ParentsJourney::PlayTheFirstDay(const std::function<void()>& beforeSignOut) {
  // The clock is set before the app starts, since the week and the update day checked on the
  // dashboard depend on it.
  Service().SetTime(startTime);
  Start();
  app->Home();

  // A guest has no dashboard yet.
  app->WaitAndTap("Profile");
  app->WaitAndTap("Dashboard");
  EXPECT_EQ(Ok(), "Sign in to your parent account to see the dashboard.");

  SignUpAndSignIn();
  // A failed ASSERT leaves only the helper it stands in, so the day has to be stopped here by
  // hand.
  if (HasFatalFailure()) return;
  AddABrother();
  if (HasFatalFailure()) return;

  ReadTheDuckStory();
  const std::vector<std::string> read =
      Service().Journal(MsgType::DATACOLLECTION_CHIMSY_EXERCISE_REQ);
  ASSERT_EQ(read.size(), 1u);
  const Json record = Json::parse(read[0]);
  EXPECT_EQ(record["contentsMid"], kDuckStory);
  // Whole minutes, rounded down from milliseconds: 70,000 gives 1. The dashboard must show this
  // same number.
  const int64_t minutes = record["playingDuration"].get<int64_t>() / 60'000;
  EXPECT_GE(minutes, 1) << "seven pages of ten seconds and more";

  LookAtTheWeek(minutes);
  ChangeThePasswordAndSignOut(beforeSignOut);
  ExpectTheParentsPosts();
}

/// By e-mail, confirmed through the link that the service mails.
void ParentsJourney::SignUpAndSignIn() {
  OpenAccount();
  app->Tap("Account/LogIn/Create");
  app->Step(0.5);
  Fill("Account/SignUp/User/EmailInput/EmailField", kAda);
  // Tab moves from the e-mail field to the password and then to its repetition, so this relies on
  // the form's focus order.
  app->Key("Tab");
  app->Type("Garden123");
  app->Key("Tab");
  app->Type("Garden123");
  app->Tap("Account/SignUp/CreateButton");
  app->WaitTappable("Account/VerifyLink/Done");
  EXPECT_TRUE(app->Shows(kAda));
  // Stands in for the parent opening the mailed link. It must come before Done, which expects a
  // confirmed account.
  ASSERT_EQ(Fetch(Service().LastLink(kAda)).status, 200);
  app->Tap("Account/VerifyLink/Done");
  EXPECT_EQ(Ok(), "Your account is ready. Welcome to Tesslo!");
  // Confirming the account does not sign the parent in; the log-in form comes back and is filled
  // in separately.
  app->WaitTappable("Account/LogIn/Create");
  Fill("Account/LogIn/User/EmailInput/EmailField", kAda);
  Fill("Account/LogIn/Password", "Garden123");
  app->Tap("Account/LogIn/LogInButton");
  LeaveSettings();
  EXPECT_TRUE(app->Shows("Kid"));
}

/// A brother joins the family on the children's page; the first child goes on playing.
void ParentsJourney::AddABrother() {
  OpenParentsMenu();
  app->Tap("Family/Children");
  app->WaitScene("Settings_KidsInformation");
  app->Step(0.5);
  app->Tap("Create_btn");
  app->Step(0.5);
  Fill(std::string(kForm) + "NameInputField", "Noa");
  app->Tap(std::string(kForm) + "GenderSelect/BOY");
  app->Tap(std::string(kForm) + "YearInputField");
  app->Step(0.5);
  Shot("birth_year_wheel");
  app->Tap("Year_2020");
  app->Step(0.5);
  Shot("birth_year");
  // Tapping a year only picks it on the wheel; this button closes the popup with that choice.
  app->Tap("BirthYear_Popup/Panel/Container/YesButton");
  app->Step(0.3);
  app->Tap(std::string(kForm) + "save_btn");
  app->StepUntil(MessageBoxPopup::IsShowing);
  app->WaitAndTap("Pair/Yes");
  // The first child and the new one make two.
  ASSERT_TRUE(app->StepUntil([] { return ProfileManager::Instance()->GetList().size() == 2; }));
  EXPECT_TRUE(app->Shows("Noa"));
  EXPECT_TRUE(app->Shows("Boy · 2020"));
  app->Key("Escape");
  LeaveSettings();
  // The first child is still the current one, so the story read next counts for that child.
  EXPECT_TRUE(app->Shows("Kid"));
}

/// On the learning screen the parent looks at the week.
void ParentsJourney::LookAtTheWeek(int64_t minutes) {
  app->WaitAndTap("Profile");
  app->WaitAndTap("Dashboard");
  app->WaitScene("Pindora_DashboardPopupScene");
  // The figures are read only after the loading popup has gone.
  app->StepUntil([] { return !Scenes::IsLoaded("LoadingPopupScene"); });
  app->Step(0.5);
  Shot("dashboard");
  EXPECT_EQ(DashboardText("UserSpace/Name"), "Kid");
  // The week runs from Monday to Sunday around the fixed Wednesday.
  EXPECT_EQ(DashboardText("Report/Week"), "2026. 12. 21 - 2026. 12. 27");
  EXPECT_EQ(DashboardText("Time/ThisWeek/Number"), std::to_string(minutes));
  EXPECT_EQ(DashboardText("Time/ThisWeek/Unit"), "min");
  EXPECT_EQ(DashboardText("Time/LastWeek/Number"), "0");
  EXPECT_EQ(DashboardText("Favourites/BookShown/Title"), "Little Duck'...");
  EXPECT_EQ(DashboardText("Favourites/BookShown/Plays/Count"), "1");
  EXPECT_EQ(DashboardText("Favourites/SongEmpty/Text"), "No song watched yet");
  EXPECT_EQ(DashboardText("Updated/Value"), "2026-12-23");
  app->Tap(Vec2{20, 700});
  app->Step(0.5);
  app->Key("Escape");
  app->WaitScene("LessonsScene");
  // The second Escape leads back to the topic screen, where the next visit to the account page
  // begins.
  app->Key("Escape");
  app->WaitScene("MainScene");
}

/// A new password, then the sign-out.
void ParentsJourney::ChangeThePasswordAndSignOut(const std::function<void()>& beforeSignOut) {
  OpenAccount();
  app->Tap("Account/LogOut/ChangePasswordButton");
  app->Step(0.5);
  Fill("Account/ChangePassword/Current", "Garden123");
  Fill("Account/ChangePassword/New", "Garden124");
  Fill("Account/ChangePassword/Retype", "Garden124");
  app->Tap("Account/ChangePassword/Done");
  LeaveSettings();
  // Runs on the topic screen with the session still open, after the password change has gone
  // through.
  beforeSignOut();
  OpenAccount();
  app->Tap("Account/LogOut/LogOutButton");
  app->StepUntil(MessageBoxPopup::IsShowing);
  app->WaitAndTap("Pair/Yes");
  EXPECT_EQ(Ok(), "You have been signed out.");
  LeaveSettings();
  app->WaitAndTap("Profile");
  app->WaitAndTap("Dashboard");
  // The same refusal that a guest got in the morning shows that the session is really over.
  EXPECT_EQ(Ok(), "Sign in to your parent account to see the dashboard.");
}

/// What the parent's pages posted over the day, with the made-up values named.
void ParentsJourney::ExpectTheParentsPosts() {
  // The raw bodies come first, because the values to be named must be read out of them.
  const std::vector<std::string> posts = ParentsPosts({});
  // Skips the 8 characters of the parameter's name and equals sign and takes the 36 of the id.
  const std::string accountId =
      Service().LastLink(kAda).substr(Service().LastLink(kAda).find("account=") + 8, 36);
  // The last post is the sign-out. Its token must also turn up in the earlier signed-in requests,
  // or they would not read TOKEN below.
  const std::string token = Member(posts.back(), "accessToken");
  const std::string kid =
      Member(Service().Journal(MsgType::DASHBOARD_GA_APPPROGRESS_REQ)[0], "profId");
  // Order and number both count: seven posts, with a single dashboard request, so neither refused
  // visit to the dashboard sent one.
  EXPECT_THAT(
      ParentsPosts({{accountId, "ID"}, {token, "TOKEN"}, {kid, "KID"}}),
      ElementsAre(R"({"msgType":3101,"email":"ada@example.com","pw":"***","lang":"en"})",
                  R"({"msgType":3119,"accountId":"ID"})",
                  R"({"msgType":3201,"email":"ada@example.com","pw":"***","deviceId":"device-1",)"
                  R"("deviceName":"Tesslo tablet","deviceModel":"Desktop",)"
                  R"("appId":"app.wendlecast.wuzz-tesslo-stem","accountType":1})",
                  R"({"msgType":1319,"accessToken":"TOKEN","accountType":1,"profName":"Noa",)"
                  R"("birthYear":2020,"gender":2,"avatar":0})",
                  R"({"msgType":4023,"accessToken":"TOKEN","accountType":1,"profId":"KID",)"
                  R"("appId":"tesslo.stem.android"})",
                  R"({"msgType":3111,"accessToken":"TOKEN","accountType":1,"currPass":"***",)"
                  R"("newPass":"***"})",
                  R"({"msgType":3205,"accessToken":"TOKEN","deviceId":"device-1",)"
                  R"("appId":"app.wendlecast.wuzz-tesslo-stem"})"));
  // The new password is the one that holds now.
  EXPECT_THAT(Service().Post(R"({"msgType":3201,"email":"ada@example.com","pw":"Garden124",)"
                             R"("deviceId":"device-2","appId":"","accountType":1})"),
              testing::HasSubstr(R"("errCode":0)"));
}

TEST_F(ParentsJourney, AGuestSignsUpTheChildReadsAStoryAndTheParentSeesItThenSignsOut) {
  PlayTheFirstDay();
}

/// With the log on, what went over the wire stays in the credential store, while the parent is
/// signed in and after.
TEST_F(ParentsJourney, LeavesNoSecretInTheLogOrTheDataFolder) {
  Configure(R"({"debug": true})");
  // Capturing starts before the app does, so that the lines of its start are searched too.
  LogCapture log;
  const auto expectNoLeak = [&] {
    // A fresh scan for each call, since the journal and the replies have grown in between.
    SecretScan scan;
    scan.AddFromJournal(Service().Journal());
    scan.AddFromJournal(Service().Replies());
    for (const char* password : {"Garden123", "Garden124"}) scan.Add(password);
    const std::string link = Service().LastLink("ada@example.com");
    // Both the link's whole query and the code on its own are searched for, as either could be
    // written down alone.
    scan.Add(link.substr(link.find('?') + 1));
    scan.Add(link.substr(link.find("code=") + 5));
    // Two passwords, the query and the code make four, so at least two more must come from the
    // traffic. Without this floor, a scan that collected nothing would pass.
    ASSERT_GE(scan.Secrets().size(), 6u) << "passwords, link, code and the tokens";
    EXPECT_THAT(scan.InLog(log.lines), testing::IsEmpty());
    EXPECT_THAT(
        scan.InFiles(DataDir(),
                     [](const std::string& file) { return file.ends_with("/credentials.json"); }),
        testing::IsEmpty());
  };
  PlayTheFirstDay(expectNoLeak);
  // The second check comes after the app has quit, so it also covers what is logged or written
  // while closing.
  Quit();
  expectNoLeak();
}

}  // namespace
}  // namespace tesslo
