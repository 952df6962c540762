/*
 * Covers the parents' dashboard from its text helpers up to the whole popup in a running app. The
 * plain tests check how times, titles and weeks are written. The fixture signs a parent in against
 * a test service, feeds it finished plays and reads the popup back by object path. Plays and clock
 * are both set from startTime, so a test that wants another day must change it before calling
 * SignIn.
 */
#include <ctime>

#include "engine/device/device.h"
#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "learning/dashboard_report.h"
#include "learning/pindora_dashboard.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/message_box_popup.h"
#include "tests/support/app_test.h"
#include "tests/support/number_lock.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

// All times here are in milliseconds, the unit of the service's timestamps.
constexpr int64_t kSecond = 1000;
constexpr int64_t kMinute = 60 * kSecond;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

/// Unix milliseconds of a local date and hour.
int64_t LocalTime(int year, int month, int day, int hour) {
  std::tm date{};
  // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  date.tm_hour = hour;
  // A negative value lets mktime work out whether daylight saving applies.
  date.tm_isdst = -1;
  // mktime gives seconds; they are widened to 64 bits before the multiplication.
  return int64_t{std::mktime(&date)} * 1000;
}

TEST(DashboardReport, WritesATimeInItsLargestWholeUnitRoundingHalvesToEven) {
  struct Case {
    int64_t milliseconds;
    DashboardTime shown;
  };
  for (const Case& test : {
           // The unit is chosen before rounding: 25 hours is 1 day, and a millisecond short of an
           // hour is 60 minutes, not 1 hour. Halves go to the even number, so 1.5 and 2.5 hours
           // both give 2. Less than a minute is 0, although 59,999 ms would round to 1.
           Case{90'000'000, {1, "KIDSAPP_DASHBOARD_DAY"}},
           Case{5'400'000, {2, "KIDSAPP_DASHBOARD_HOUR"}},
           Case{9'000'000, {2, "KIDSAPP_DASHBOARD_HOUR"}},
           Case{59'999, {0, "KIDSAPP_DASHBOARD_MIN"}},
           Case{0, {0, "KIDSAPP_DASHBOARD_MIN"}},
           Case{150'000, {2, "KIDSAPP_DASHBOARD_MIN"}},
           Case{210'000, {4, "KIDSAPP_DASHBOARD_MIN"}},
           Case{kHour - 1, {60, "KIDSAPP_DASHBOARD_MIN"}},
           Case{3 * kDay + 12 * kHour, {4, "KIDSAPP_DASHBOARD_DAY"}},
       }) {
    EXPECT_EQ(DashboardTimeOf(test.milliseconds), test.shown) << test.milliseconds;
  }
  // A negative time has no text at all, which differs from the 0 minutes of an empty week.
  EXPECT_EQ(DashboardTimeOf(-1), std::nullopt);
}

TEST(DashboardReport, CutsTitlesOfMoreThanThirteenLetters) {
  EXPECT_EQ(ShortContentTitle("Thirteen char"), "Thirteen char");
  // A cut title keeps 12 letters before its dots, so 13 letters fit whole while 14 lose two.
  EXPECT_EQ(ShortContentTitle("Fourteen chars"), "Fourteen cha...");
  // Letters, not bytes.
  EXPECT_EQ(ShortContentTitle("달님안녕달님안녕달님안녕달"), "달님안녕달님안녕달님안녕달");
  // Each of these letters takes three bytes in UTF-8, so a count of bytes would cut far too early.
  EXPECT_EQ(ShortContentTitle("달님안녕달님안녕달님안녕달님"), "달님안녕달님안녕달님안녕...");
}

TEST(DashboardReport, TheWeekRunsFromMondayToSundayWhateverDayItIs) {
  // Monday 21 to Sunday 27 December 2026, then the turn of the year.
  for (int day = 21; day <= 27; ++day) {
    EXPECT_EQ(WeekText(LocalTime(2026, 12, day, 9)), "2026. 12. 21 - 2026. 12. 27") << day;
  }
  // The last hour of Sunday and the first of Monday fall into different weeks.
  EXPECT_EQ(WeekText(LocalTime(2026, 12, 27, 23)), "2026. 12. 21 - 2026. 12. 27");
  EXPECT_EQ(WeekText(LocalTime(2026, 12, 28, 0)), "2026. 12. 28 - 2027. 01. 03");
  EXPECT_EQ(WeekText(LocalTime(2027, 1, 3, 18)), "2026. 12. 28 - 2027. 01. 03");
  EXPECT_EQ(MetricDateText(LocalTime(2027, 1, 3, 18)), "2027-01-03");
}

/// A parent signed in on the learning screen, who opens the dashboard from the profile overlay.
class Dashboard : public AppTest {
 protected:
  /// Wednesday 23 December 2026 at ten in the morning, unless a test moves it.
  Dashboard() { startTime = LocalTime(2026, 12, 23, 10); }

  void SignIn() {
    // The service gets its time before the app starts, so both the sign-in and the report fall on
    // the chosen day.
    Service().SetTime(startTime);
    Start();
    app->Home();
    AppManager::instance->NextSceneChange(SceneLevel::Account);
    app->WaitTappable("Account/LogIn/Create");
    app->Tap("Account/LogIn/User/EmailInput/EmailField");
    app->Type("parent@example.com");
    app->Tap("Account/LogIn/Password");
    app->Type("Meadow123");
    app->Tap("Account/LogIn/LogInButton");
    app->WaitScene("MainScene");
    app->Step(0.5);
  }

  /// What the service hears from a kid's tablet: a finished exercise or book.
  void Played(int64_t content, int type, int64_t endsAgo, int64_t milliseconds) {
    // Doubled braces come out as single ones, and each bare pair takes a value. The duration goes
    // in before the completion time, the reverse of the parameter order.
    Service().Post(fmt::format(
        R"({{"msgType":5403,"accId":"sample-parent","profId":"sample-mia","contentsMid":{},)"
        R"("contentTypeMid":{},"playingDuration":{},"actionCompletionTimestamp":{},)"
        R"("isCompleted":true}})",
        content, type, milliseconds, startTime - endsAgo));
  }

  void OpenDashboard() {
    // The portrait opens the overlay's menu, which stays open behind the dashboard.
    if (!app->CanTap("Dashboard")) app->WaitAndTap("Profile");
    app->WaitAndTap("Dashboard");
    app->WaitScene(PindoraDashboard::DashboardPopupSceneName);
    // The figures are read after the loading popup has gone.
    app->StepUntil([] { return !Scenes::IsLoaded("LoadingPopupScene"); });
    app->Step(0.5);
  }

  /// The text of the dashboard's object at that path below its panel.
  std::string Shown(const std::string& path) {
    // Just the objects the app reports as seen are searched, so a hidden text gives "(hidden)",
    // which a test can tell from an empty one.
    for (const SeenObject& seen : app->Look().objects) {
      if (seen.path == "Dashboard/Panel/" + path) return seen.text;
    }
    return "(hidden)";
  }

  std::vector<std::string> DashboardRequests() {
    std::vector<std::string> requests;
    for (const std::string& body : Service().Journal(MsgType::DASHBOARD_GA_APPPROGRESS_REQ)) {
      // 15 is the length of the searched text, so this is the index of the token's first
      // character. The token up to its closing quote is replaced by TOKEN, and the rest of the
      // body can be compared whole.
      const size_t token = body.find(R"("accessToken":")") + 15;
      requests.push_back(body.substr(0, token) + "TOKEN" + body.substr(body.find('"', token)));
    }
    return requests;
  }
};

TEST_F(Dashboard, AWeekOfPlayShowsBothWeeksTheFavouritesAndTheDayOfTheLastFigures) {
  // The plays are posted before SignIn, so the service needs its clock here already.
  Service().SetTime(startTime);
  Played(80101, 34, kHour, 25 * kMinute);     // balloons, this morning
  Played(90103, 11, kDay, 10 * kMinute);      // the duck story, yesterday
  Played(90103, 11, 2 * kDay, 6 * kMinute);   // and the day before
  Played(90301, 11, kDay, 4 * kMinute);       // the whale story, once
  Played(80304, 10, 2 * kDay, 90 * kSecond);  // the rain song
  // Seven days back is the Wednesday before, which puts the three hours into last week's figure.
  Played(80101, 34, 7 * kDay, 3 * kHour);     // last week
  SignIn();
  OpenDashboard();

  EXPECT_EQ(Shown("UserSpace/Name"), "Mia");
  EXPECT_EQ(Shown("Report/Title"), "Weekly report");
  EXPECT_EQ(Shown("Report/Week"), "2026. 12. 21 - 2026. 12. 27");
  // 46 and a half minutes, and three hours.
  EXPECT_EQ(Shown("Time/ThisWeek/Number"), "46");
  EXPECT_EQ(Shown("Time/ThisWeek/Unit"), "min");
  EXPECT_EQ(Shown("Time/LastWeek/Number"), "3");
  EXPECT_EQ(Shown("Time/LastWeek/Unit"), "h");
  EXPECT_EQ(Shown("Favourites/BookShown/Title"), "Little Duck'...");
  // Two plays of the duck story beat one of the whale story.
  EXPECT_EQ(Shown("Favourites/BookShown/Plays/Count"), "2");
  EXPECT_EQ(Shown("Favourites/SongShown/Title"), "Pitter Patte...");
  EXPECT_EQ(Shown("Favourites/SongShown/Plays/Count"), "1");
  EXPECT_EQ(Shown("Favourites/BookEmpty/Text"), "(hidden)");
  EXPECT_EQ(Shown("Updated/Label"), "Last updated:");
  EXPECT_EQ(Shown("Updated/Value"), "2026-12-23");
  const auto* dashboard = Scenes::Find<PindoraDashboard>();
  // The longer week fills its bar and the other is drawn in proportion to it. The share comes from
  // the unrounded 46.5 minutes: 46.5 / 180 is about 0.258.
  EXPECT_FLOAT_EQ(dashboard->lastWeekBar->fillAmount, 1);
  EXPECT_NEAR(dashboard->thisWeekBar->fillAmount, 46.5 / 180, 1e-4);
  EXPECT_EQ(dashboard->booksThumnail->sprite->name, "dashboard_tesslo2_stem_book_1");
  EXPECT_EQ(dashboard->logoImage->sprite->name, "g_img_tesslo2_stem");
  // One opening sends one request.
  EXPECT_THAT(DashboardRequests(),
              ElementsAre(R"({"msgType":4023,"accessToken":"TOKEN","accountType":1,)"
                          R"("profId":"sample-mia","appId":"tesslo.stem.android"})"));

  // A tap beside the panel closes it; the next opening asks again.
  app->Tap(Vec2{20, 360});
  app->Step(0.5);
  EXPECT_FALSE(Scenes::IsLoaded(PindoraDashboard::DashboardPopupSceneName));
  OpenDashboard();
  EXPECT_EQ(DashboardRequests().size(), 2u);

  // Its cross covers the topic screen's dimmed one, rather than standing beside it.
  const Object* close = Scenes::Find<PindoraDashboard>()->Owner().FindChild("Close");
  // Stops here when the cross or its rectangle is missing, as both are dereferenced next.
  ASSERT_TRUE(close && ScreenRectOf(*close));
  EXPECT_EQ(*ScreenRectOf(*close), ScreenRectOf(*Scenes::FindObject("Quit")));
  app->Tap("Dashboard/Close");
  app->Step(0.5);
  EXPECT_FALSE(Scenes::IsLoaded(PindoraDashboard::DashboardPopupSceneName));
}

TEST_F(Dashboard, OnASundayAnEmptyWeekShowsItsOwnMondayToSundayAndNothingYet) {
  // Moved before SignIn, which passes it to the service. On a Sunday evening the week must still
  // be the one that began six days earlier.
  startTime = LocalTime(2026, 12, 27, 19);
  SignIn();
  OpenDashboard();
  EXPECT_EQ(Shown("Report/Week"), "2026. 12. 21 - 2026. 12. 27");
  EXPECT_EQ(Shown("Time/ThisWeek/Number"), "0");
  EXPECT_EQ(Shown("Time/ThisWeek/Unit"), "min");
  EXPECT_EQ(Shown("Time/LastWeek/Number"), "0");
  EXPECT_EQ(Shown("Favourites/BookEmpty/Text"), "No story read yet");
  EXPECT_EQ(Shown("Favourites/SongEmpty/Text"), "No song watched yet");
  EXPECT_EQ(Shown("Favourites/BookShown/Title"), "(hidden)");
  // With no figures there is no day to show for them.
  EXPECT_EQ(Shown("Updated/Label"), "(hidden)");

  // The details say what is coming, and OK leaves the dashboard as it was.
  app->Tap("Dashboard/Panel/Detail");
  app->WaitText("Detailed reports are coming soon.");
  app->Tap("DetailPopup/Dialog/Panel/Confirm");
  app->Step(0.5);
  EXPECT_FALSE(app->Shows("Detailed reports are coming soon."));
  // The back key closes it too.
  app->Key("Escape");
  app->Step(0.5);
  EXPECT_FALSE(Scenes::IsLoaded(PindoraDashboard::DashboardPopupSceneName));
  EXPECT_TRUE(Scenes::IsLoaded("MainScene"));
}

TEST_F(Dashboard, ARefusedReportEndsInTheRestartBox) {
  SignIn();
  // Added after the sign-in and before the dashboard asks, so it meets the report's request.
  Service().AddFault(
      {.msgType = MsgType::DASHBOARD_GA_APPPROGRESS_REQ, .errCode = ErrCode::SYS_NOT_ALLOWED});
  OpenDashboard();
  EXPECT_TRUE(app->StepUntil(MessageBoxPopup::IsShowing));
  // The refused report leaves the figures at zero behind the box.
  EXPECT_EQ(Shown("Time/ThisWeek/Number"), "0");
  // A refusal is told with the sorry face, not the smile of good news.
  app->Step(0.2);
  EXPECT_EQ(Scenes::FindObject("Portrait")->Get<Image>()->sprite->name, "wuzz_sorry");
  app->Tap("Single/Ok");
  app->WaitScene("IntroScene");
}

TEST_F(Dashboard, AsTheLauncherItShowsTheLaunchersLayoutAndFindsNoAppsToReportOn) {
  SignIn();
  // Changed after the sign-in, which still runs as the ordinary app.
  CommonGlobalStateData::appIdentificationMid =
      CommonGlobalStateData::launcher_appIdentificationMid;
  // Opened directly and not through the profile menu.
  PindoraDashboard::Show();
  app->WaitScene(PindoraDashboard::DashboardPopupSceneName);
  app->Step(0.5);
  EXPECT_THAT(app->TakeErrors(), ElementsAre("not found MasterTableLauncherDashboard."));
  const auto* dashboard = Scenes::Find<PindoraDashboard>();
  EXPECT_FALSE(dashboard->userSpace->IsActive());
  EXPECT_TRUE(dashboard->userSpaceForLauncher->IsActive());
  // With no apps listed there is nothing to ask about, so no request goes out.
  EXPECT_TRUE(DashboardRequests().empty());
}

TEST_F(Dashboard, TheParentsAppOpensOnlyBehindTheNumberLockAndNeedsTheInternet) {
  SignIn();
  const auto unlock = [this] {
    PassNumberLock(*app);
    app->Step(0.5);
  };
  // Counted first, so the checks below depend on what this test adds and not on anything opened
  // earlier.
  const size_t opened = Device::Current().Opened().size();
  PindoraDashboard::OnClickDetail();
  // Buttons are blocked while the lock is up, and both ways out of it, closing and passing, must
  // release them.
  EXPECT_TRUE(CommonGlobalStateData::block_button_click);
  app->WaitAndTap("KidLock/Dialog/Panel/Close");
  app->Step(0.5);
  EXPECT_FALSE(CommonGlobalStateData::block_button_click);
  // Closing the lock opens nothing.
  EXPECT_EQ(Device::Current().Opened().size(), opened);

  // It is not installed, so its store page opens.
  PindoraDashboard::OnClickDetail();
  unlock();
  EXPECT_FALSE(CommonGlobalStateData::block_button_click);
  // An assertion that ends the test, because the next line reads the last entry.
  ASSERT_EQ(Device::Current().Opened().size(), opened + 1);
  EXPECT_EQ(Device::Current().Opened().back().target,
            "market://details?id=com.trelvo.wendlecast.pindora");

  SetDevice(R"({"language":"en","network":"None"})");
  PindoraDashboard::OnClickDetail();
  unlock();
  EXPECT_TRUE(app->Shows("We can’t reach the internet. Please check your connection."));
  // The lock was passed, but without a network the message takes the place of a second opening.
  EXPECT_EQ(Device::Current().Opened().size(), opened + 1);
}

}  // namespace
}  // namespace tesslo
