/// Plays every place that a child or a parent can reach with random pointer events: taps on what
/// takes them and anywhere, drags, flicks and long presses, with the back key, pauses and clean
/// restarts on the same data among them, on the stepped clock. Each life of the app is a process
/// of its own, so that a restart is a real one and a crash or leak is its own.
///
/// A place fails on a crash, a sanitizer's report, a leak at the end of a life, a logged error or
/// exception, a way to it that no longer leads there, and a dead end: the loaded scenes and what
/// is on the screen stay the same while back is pressed again and again, and then while each
/// thing that takes a tap is tapped in turn.
///
/// The short form gives one place of each kind a few seconds; the long form plays every place,
/// with the seconds and the seed from the environment, and prints the command that replays it:
///
///     scripts/monkey
#include <sys/wait.h>

#include <map>
#include <random>

#include "engine/core/strings.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "tests/support/app_test.h"
#include "tests/support/child_run.h"
#include "tests/support/log_capture.h"
#include "tests/support/long_form.h"
#include "tests/support/number_lock.h"
#include "tools/launcher/launcher_files.h"

namespace tesslo {
namespace {

/// The errors among lines of the error level: a saved option is told at that level too.
std::vector<std::string> Faults(std::vector<std::string> errors) {
  std::erase(errors, "############ no error ############");
  return errors;
}

constexpr double kShortFormSeconds = 4;
/// The short form plays one place of each kind: every life boots the app and fetches what the
/// place needs, which is not cheap on a busy machine. The long form plays them all.
constexpr std::string_view kShortFormPlaces[] = {
    "Intro",         "Topics",        "Learning",       "Options",        "Account",
    "Dashboard",     "ProfileSync",   "Exercise80101",  "Exercise80304",  "Exercise80401",
    "Exercise90101", "Exercise90103", "Exercise100103", "Exercise100201",
};
/// A place's time is played over at least this many lives in the short form, so that a restart
/// is always among its events.
constexpr int kShortFormLives = 2;
/// Lives that end before their time (a quit, a restart, a long way away) are bounded too.
constexpr int kMostLives = 400;
/// Away from the place for this long, the app is started again and taken back there.
constexpr double kLongestAway = 20;
/// Nothing changed for this long, the monkey presses back, as a parent would.
constexpr double kQuietBeforeBack = 8;
/// Nothing changed for this long, back pressed this many times meanwhile, the monkey looks for
/// a way out: back as often again, then a tap on each thing; nothing answering is a dead end.
constexpr double kDeadEndSeconds = 30;
constexpr int kDeadEndBacks = 3;
/// How long a thing may take to answer a tap.
constexpr double kAnswerSeconds = 3;
/// Wall-clock time for a life of the app beyond its app time, after which it is taken as hung.
constexpr double kLifeGraceSeconds = 600;
/// How many of the last events a failure shows.
constexpr size_t kEventsShown = 12;

double AppSeconds() { return static_cast<double>(Clock::Frame()) * Driver::kFrameTime; }

/// What the monkey can see of the screen: the scenes and each thing that shows text or takes
/// input, without its place, so that what only moves by itself is not taken for an answer.
std::string Sight() {
  std::string sight;
  for (const Scene* scene : Scenes::Loaded()) sight += scene->Name() + ";";
  for (const SeenObject& seen : SeeObjects()) {
    sight += fmt::format("{}|{}|{};", seen.path, seen.text, seen.tappable);
  }
  return sight;
}

// The ways to each place, from the start of the app.

void OpenTopic(Driver& app) {
  app.Home();
  app.WaitAndTap("Topic8");
  app.WaitScene("LessonsScene");
}

void OpenLesson(Driver& app) {
  OpenTopic(app);
  // A page that is still sliding in takes no taps.
  app.Step(1);
  app.WaitAndTap("Lesson801");
  app.WaitScene("LearningScene");
}

void OpenLock(Driver& app) {
  app.Home();
  app.WaitAndTap("Profile");
  app.WaitAndTap("SettingsButton");
  app.WaitTappable("KidLock/Dialog/Panel/Close");
}

void OpenSettings(Driver& app) {
  OpenLock(app);
  PassNumberLock(app);
  app.WaitScene("Settings");
  app.Step(0.5);
}

void OpenSettingsRow(Driver& app, const std::string& row, const std::string& scene) {
  OpenSettings(app);
  app.WaitAndTap(row);
  app.WaitScene(scene);
}

/// The sample parent signs in on the account page, unless the session of an earlier life holds.
void SignIn(Driver& app) {
  OpenSettingsRow(app, "Family/Account", "Account");
  app.Step(0.5);
  if (app.CanTap("Account/LogIn/User/EmailInput/EmailField")) {
    app.Tap("Account/LogIn/User/EmailInput/EmailField");
    app.Type("parent@example.com");
    app.Tap("Account/LogIn/Password");
    app.Type("Meadow123");
    app.Tap("Account/LogIn/LogInButton");
    app.WaitTappable("Account/TitleBar/Back");
    app.StepUntil([] { return !Scenes::IsLoaded("LoadingPopupScene"); });
  }
  app.Key("Escape");
  app.WaitScene("Settings");
  app.Key("Escape");
  app.WaitScene("MainScene");
}

void OpenLicense(Driver& app) {
  OpenSettingsRow(app, "App/Licenses", "Settings_OpenSource");
  app.WaitAndTap("License0");
  app.WaitScene("Settings_OpenSourceInfo");
}

void OpenWifi(Driver& app) {
  OpenSettingsRow(app, "Family/Options", "Settings_Options");
  app.WaitAndTap("Networks");
  app.WaitScene("Settings_Wifi");
}

void OpenDashboard(Driver& app) {
  SignIn(app);
  app.WaitAndTap("Profile");
  app.WaitAndTap("Dashboard");
  app.WaitScene("Pindora_DashboardPopupScene");
}

void OpenProfileSync(Driver& app) {
  OpenSettingsRow(app, "Family/Options", "Settings_Options");
  app.WaitAndTap("option_profilesync/Open");
  // The count of profiles to sync comes in a box, and only while there are any.
  app.StepUntil([&] { return app.CanTap("Single/Ok") || Scenes::IsLoaded("ProfileSync"); });
  if (app.CanTap("Single/Ok")) app.Tap("Single/Ok");
  app.WaitScene("ProfileSync");
}

struct Place {
  /// The test's name.
  std::string name;
  /// Loaded while the monkey is there; for an exercise, the scene that it opens.
  std::string scene;
  std::function<void(Driver&)> way;
  /// Laid over the settings; empty for none.
  std::string config;
  /// Whether the launcher signs in and leaves its kids before the first start.
  bool launcher = false;
  int64_t contentId = 0;
};

Place Exercise(int64_t contentId) {
  return {.name = fmt::format("Exercise{}", contentId),
          .way =
              [contentId](Driver& app) {
                app.Home();
                app.Open(contentId);
              },
          .contentId = contentId};
}

constexpr bool kSignedIn = true;

/// Every released exercise of the sample course. Its last key lies above 32 bits.
constexpr int64_t kReleasedExercises[] = {
    80101, 80103,  80201,  80301,  80302,  80303,  80304,  80305,  80306,  80401,  80402,
    80403, 90101,  90102,  90103,  90201,  90202,  90203,  90204,  90205,  90301,  90302,
    90303, 100101, 100102, 100103, 100104, 100201, 100202, 100203, 100301, 100302, 4294967396};

/// A page of the parents' settings, for a guest or for the sample parent.
Place SettingsPage(const std::string& name, const std::string& row, const std::string& scene,
                   bool signedIn = false) {
  return {.name = name, .scene = scene, .way = [row, scene, signedIn](Driver& app) {
            if (signedIn) SignIn(app);
            OpenSettingsRow(app, row, scene);
          }};
}

std::vector<Place> Places() {
  std::vector<Place> places = {
      {.name = "Intro", .scene = "IntroScene", .way = [](Driver&) {}},
      {.name = "Topics", .scene = "MainScene", .way = [](Driver& app) { app.Home(); }},
      {.name = "Lessons", .scene = "LessonsScene", .way = OpenTopic},
      {.name = "Learning", .scene = "LearningScene", .way = OpenLesson},
      {.name = "NumberLock", .scene = "KidsLockPopupScene", .way = OpenLock},
      {.name = "Settings", .scene = "Settings", .way = OpenSettings},
      SettingsPage("SignInPage", "Family/Account", "Account"),
      SettingsPage("Options", "Family/Options", "Settings_Options"),
      SettingsPage("Terms", "App/Terms", "Settings_TermsOfService"),
      SettingsPage("Privacy", "App/Privacy", "Settings_TermsOfService"),
      SettingsPage("Licenses", "App/Licenses", "Settings_OpenSource"),
      SettingsPage("About", "App/About", "Settings_About"),
      {.name = "License", .scene = "Settings_OpenSourceInfo", .way = OpenLicense},
      {.name = "Wifi",
       .scene = "Settings_Wifi",
       .way = OpenWifi,
       .config = R"({"optionRows": {"wifi": true}})"},
      {.name = "Dashboard", .scene = "Pindora_DashboardPopupScene", .way = OpenDashboard},
      SettingsPage("Account", "Family/Account", "Account", kSignedIn),
      SettingsPage("Children", "Family/Children", "Settings_KidsInformation", kSignedIn),
      {.name = "ProfileSync",
       .scene = "ProfileSync",
       .way = OpenProfileSync,
       .config =
           R"({"edition": "Durnwick", "embedded": true, "optionRows": {"profileSync": true}})",
       .launcher = true},
  };
  places.reserve(places.size() + std::size(kReleasedExercises));
  for (const int64_t contentId : kReleasedExercises) places.push_back(Exercise(contentId));
  // The short form keeps one place of each kind.
  if (FromEnvironment("TESSLO_MONKEY_SECONDS", 0) == 0) {
    std::erase_if(places, [](const Place& place) {
      return std::ranges::find(kShortFormPlaces, place.name) == std::end(kShortFormPlaces);
    });
  }
  return places;
}

/// What the monkey does next, and how often among a hundred moves.
enum class Move { TapThing, TapAnywhere, Drag, Flick, LongPress, Back, Type, Pause, Restart, Idle };
constexpr std::pair<Move, int> kMoves[] = {
    {Move::TapThing, 40}, {Move::TapAnywhere, 12}, {Move::Drag, 12}, {Move::Flick, 7},
    {Move::LongPress, 6}, {Move::Back, 5},         {Move::Type, 4},  {Move::Pause, 3},
    {Move::Restart, 1},   {Move::Idle, 10},
};

/// What a child types, or a cat on the keyboard.
constexpr const char* kTypings[] = {
    "a",
    "Mia",
    "12345",
    "parent@example.com",
    "   ",
    "O'Brien \"quoted\" ; DROP TABLE",
    "ÄÖÜ 日本語 한국어 🦆",
    "%s%n{}\\",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
};

/// Why a life ended, as the summary counts them.
enum class LifeEnd { Done, Restart, Quit, Away };
constexpr const char* kLifeEnds[] = {"done", "restart", "quit", "away"};

class Monkey : public AppTest, public testing::WithParamInterface<Place> {
 protected:
  /// One life of the app: started, taken to the place, and played at random until its time in
  /// the place is over or the monkey restarts it. Tells `reports` what it does.
  [[noreturn]] void Life(const Reports& reports, uint64_t lifeSeed, double seconds) {
    std::mt19937_64 chance(lifeSeed);
    const Place& place = GetParam();
    LogCapture log;
    const auto fail = [&](const std::string& why) {
      reports.Send("fail " + why);
      std::_Exit(EXIT_FAILURE);
    };
    seed = lifeSeed;
    try {
      Start();
      place.way(*app);
    } catch (const std::exception& error) {
      fail(fmt::format("the way to {} failed: {}", place.name, error.what()));
    }
    scene_ = place.contentId != 0 ? Driver::SceneOf(place.contentId) : place.scene;
    reports.Send("arrived");
    LifeEnd end = LifeEnd::Done;
    try {
      end = Play(chance, reports, seconds);
      if (end != LifeEnd::Quit) ProbeWayOut(reports);
    } catch (const std::exception& error) {
      if (!Runtime::IsQuitRequested()) fail(error.what());
      end = LifeEnd::Quit;
    }
    CheckErrors(reports);
    app.reset();
    if (const std::vector<std::string> errors = Faults(log.errors); !errors.empty()) {
      fail("an error was logged on the way out: " + errors.front());
    }
    reports.Send(std::string("end ") + kLifeEnds[static_cast<int>(end)]);
    // An orderly end of the process, so that the leak check runs.
    std::exit(EXIT_SUCCESS);
  }

  /// The place's scene, once the way there has loaded what it needs.
  std::string scene_;

  LifeEnd Play(std::mt19937_64& chance, const Reports& reports, double seconds) {
    double inPlace = 0;
    double away = 0;
    std::string sight = Sight();
    double lastChange = AppSeconds();
    double lastBack = lastChange;
    int backsSinceChange = 0;
    // Every life begins with a pause, which is cheap, so that the short form has one too.
    Move move = Move::Pause;
    while (inPlace < seconds) {
      const double before = AppSeconds();
      if (move == Move::Restart) return LifeEnd::Restart;
      if (before - std::max(lastChange, lastBack) > kQuietBeforeBack) move = Move::Back;
      reports.Send(fmt::format("event {:.2f} {}", before, Do(move, chance)));
      if (move == Move::Back) {
        lastBack = AppSeconds();
        ++backsSinceChange;
      }
      std::uniform_real_distribution<double> rest(0, 0.5);
      app->Step(rest(chance));
      CheckErrors(reports);
      const double now = AppSeconds();
      (Scenes::IsLoaded(scene_) ? inPlace : away) += now - before;
      if (Scenes::IsLoaded(scene_)) away = 0;
      if (away > kLongestAway) return LifeEnd::Away;
      if (std::string seen = Sight(); seen != sight) {
        sight = std::move(seen);
        lastChange = now;
        backsSinceChange = 0;
      } else if (now - lastChange > kDeadEndSeconds && backsSinceChange >= kDeadEndBacks) {
        ProbeWayOut(reports);
        sight = Sight();
        lastChange = AppSeconds();
        backsSinceChange = 0;
      }
      reports.Send(fmt::format("inplace {:.3f}", inPlace));
      move = Draw(chance);
    }
    return LifeEnd::Done;
  }

  static Move Draw(std::mt19937_64& chance) {
    int total = 0;
    for (const auto& [move, weight] : kMoves) total += weight;
    int pick = std::uniform_int_distribution<int>(0, total - 1)(chance);
    for (const auto& [move, weight] : kMoves) {
      if (pick < weight) return move;
      pick -= weight;
    }
    return Move::Idle;
  }

  /// Carries out a move and says what it was.
  std::string Do(Move move, std::mt19937_64& chance) {
    const auto between = [&](double low, double high) {
      return std::uniform_real_distribution<double>(low, high)(chance);
    };
    const auto anywhere = [&] { return Vec2{between(0, 1), between(0, 1)} * Screen::Size(); };
    const auto somewhere = [&] {
      const std::vector<Vec2> things = AllTapPoints();
      if (things.empty() || between(0, 1) < 0.3) return anywhere();
      return things[std::uniform_int_distribution<size_t>(0, things.size() - 1)(chance)];
    };
    const auto at = [](Vec2 point) { return fmt::format("{:.0f} {:.0f}", point.x, point.y); };
    switch (move) {
      case Move::TapThing:
      case Move::TapAnywhere: {
        const Vec2 point = move == Move::TapThing ? somewhere() : anywhere();
        app->Tap(point);
        return "tap " + at(point);
      }
      case Move::Drag:
      case Move::Flick: {
        const Vec2 from = somewhere();
        const Vec2 to = move == Move::Drag ? somewhere() : anywhere();
        const double seconds = move == Move::Drag ? between(0.15, 1.2) : 3 * Driver::kFrameTime;
        app->Drag(from, to, seconds);
        return fmt::format("drag {} {} {:.2f}", at(from), at(to), seconds);
      }
      case Move::LongPress: {
        const Vec2 point = somewhere();
        const double seconds = between(0.6, 2.5);
        app->Press(point);
        app->Step(seconds);
        app->Release();
        return fmt::format("press {} {:.2f}", at(point), seconds);
      }
      case Move::Back: app->Key("Escape"); return "key Escape";
      case Move::Type: {
        if (!Input::TextInputRequest()) return Do(Move::TapThing, chance);
        const std::string text = kTypings[chance() % std::size(kTypings)];
        app->Type(text);
        return "type " + text;
      }
      case Move::Pause: {
        const double seconds = between(0, 4);
        app->PauseAndResume(seconds);
        return fmt::format("pause {:.2f}", seconds);
      }
      case Move::Idle:
      case Move::Restart: {
        const double seconds = between(0.2, 3);
        app->Step(seconds);
        return fmt::format("step {:.2f}", seconds);
      }
    }
    return "";
  }

  /// Back must lead somewhere, or a thing on the screen must answer a tap, wherever the monkey
  /// left the app. A root screen, such as the topics, may take no back.
  void ProbeWayOut(const Reports& reports) {
    const std::string sight = Sight();
    const double since = AppSeconds();
    const auto answered = [&](double seconds) {
      return app->StepUntil([&] { return Sight() != sight || Runtime::IsQuitRequested(); },
                            seconds);
    };
    for (int back = 0; back < kDeadEndBacks; ++back) {
      reports.Send(fmt::format("event {:.2f} key Escape", AppSeconds()));
      app->Key("Escape");
      if (answered(kDeadEndSeconds / kDeadEndBacks)) return;
    }
    for (const Vec2 point : AllTapPoints()) {
      reports.Send(fmt::format("event {:.2f} tap {:.0f} {:.0f}", AppSeconds(), point.x, point.y));
      app->Tap(point);
      if (answered(kAnswerSeconds)) return;
    }
    DeadEnd(reports, AppSeconds() - since);
  }

  void CheckErrors(const Reports& reports) {
    const std::vector<std::string> errors = Faults(app->TakeErrors());
    if (errors.empty()) return;
    reports.Send("fail an error was logged: " + Join(errors, " | "));
    std::_Exit(EXIT_FAILURE);
  }

  [[noreturn]] static void DeadEnd(const Reports& reports, double seconds) {
    std::vector<std::string> things;
    for (const SeenObject& seen : SeeObjects()) {
      if (seen.tappable) things.push_back(seen.path);
    }
    std::vector<std::string> scenes;
    for (const Scene* scene : Scenes::Loaded()) scenes.push_back(scene->Name());
    reports.Send(fmt::format(
        "fail a dead end: for {:.0f}s neither back nor a tap on any thing changed anything; "
        "scenes: {}; tappable: {}",
        seconds, Join(scenes, ", "), Join(things, ", ")));
    std::_Exit(EXIT_FAILURE);
  }
};

TEST_P(Monkey, NeitherCrashesNorLogsAnErrorNorMeetsADeadEnd) {
  const Place& place = GetParam();
  const uint64_t seconds = FromEnvironment("TESSLO_MONKEY_SECONDS", 0);
  const bool shortForm = seconds == 0;
  const double total = shortForm ? kShortFormSeconds : static_cast<double>(seconds);
  const uint64_t monkeySeed =
      FromEnvironment("TESSLO_MONKEY_SEED", shortForm ? 1 : std::random_device{}());
  const std::string replay = fmt::format(
      "TESSLO_MONKEY_SEED={} TESSLO_MONKEY_SECONDS={:.0f} build/check/bin/tesslo-tests "
      "--gtest_filter='Places/Monkey.*/{}'",
      monkeySeed, total, place.name);
  std::printf("monkey seed %llu, %.0fs in %s; to replay:\n  %s\n",
              static_cast<unsigned long long>(monkeySeed), total, place.name.c_str(),
              replay.c_str());
  if (!place.config.empty()) Configure(place.config);
  if (place.launcher) {
    SetDevice(R"({"language":"en","id":"device-1"})");
    launcher::WriteLauncherFiles({.dataDir = DataDir()});
  }
  Service();

  double played = 0;
  int lives = 0;
  size_t events = 0;
  std::map<std::string, int> ends;
  for (; played < total && lives < kMostLives; ++lives) {
    const double left = total - played;
    const double lifeSeconds = shortForm ? total / kShortFormLives : left;
    const uint64_t lifeSeed = monkeySeed * kMostLives + lives;
    const ChildEnd end = RunInChild(
        [&](const Reports& reports) { Life(reports, lifeSeed, std::min(lifeSeconds, left)); },
        kLifeGraceSeconds + 2 * lifeSeconds);
    std::vector<std::string> lastEvents;
    std::string failure;
    std::string ended;
    double inPlace = 0;
    for (const std::string& line : end.lines) {
      if (line.starts_with("event ")) {
        lastEvents.push_back(line.substr(6));
        ++events;
      } else if (line.starts_with("inplace ")) {
        inPlace = std::stod(line.substr(8));
      } else if (line.starts_with("fail ")) {
        failure = line.substr(5);
      } else if (line.starts_with("end ")) {
        ended = line.substr(4);
      }
    }
    played += inPlace;
    if (failure.empty() && end.killed) failure = "the life hung";
    if (failure.empty() && end.status != 0) {
      failure =
          WIFSIGNALED(end.status)
              ? fmt::format("the life was ended by signal {}, told above", WTERMSIG(end.status))
              : fmt::format(
                    "the life exited with {}: a sanitizer's report or a leak, "
                    "told above",
                    WEXITSTATUS(end.status));
    }
    if (failure.empty() && ended.empty()) failure = "the life ended without a word";
    if (!failure.empty()) {
      const size_t shown = std::min(lastEvents.size(), kEventsShown);
      ADD_FAILURE() << place.name << ", life " << lives << ": " << failure
                    << "\nthe last events (app seconds, move):\n  "
                    << Join(std::vector(lastEvents.end() - static_cast<ptrdiff_t>(shown),
                                        lastEvents.end()),
                            "\n  ")
                    << "\nreplay: " << replay;
      break;
    }
    ++ends[ended];
    if (!shortForm) {
      std::printf("life %d: %.0fs in %s, %.0fs in all, ended by %s\n", lives, inPlace,
                  place.name.c_str(), played, ended.c_str());
      std::fflush(stdout);
    }
  }
  std::vector<std::string> counts;
  counts.reserve(ends.size());
  for (const auto& [why, count] : ends) counts.push_back(fmt::format("{} {}", count, why));
  std::printf("%d lives (%s), %zu events, %.0fs in %s\n", lives, Join(counts, ", ").c_str(), events,
              played, place.name.c_str());
  if (!HasFailure()) {
    EXPECT_GE(played, total) << "the place was left too often to be played for its time";
  }
}

INSTANTIATE_TEST_SUITE_P(Places, Monkey, testing::ValuesIn(Places()),
                         [](const testing::TestParamInfo<Place>& info) { return info.param.name; });

}  // namespace
}  // namespace tesslo
