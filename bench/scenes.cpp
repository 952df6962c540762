// Every scene of the app while it is played, through pointer and key events as a child or a parent
// gives them: the topic screen, the lesson pages, every exercise scene of the sample course, a book
// turned page by page, a song video, the parents' pages and the settings. Each scene is a process
// of its own, on one course that a first run has stored from a local service, so that its peak
// memory is its own and every exercise opens from what is stored.

#include <fmt/format.h>

#include <random>

#include "bench/local_service.h"
#include "bench/scenario.h"
#include "engine/input/input_targets.h"
#include "engine/scene/scenes.h"
#include "tests/support/number_lock.h"
#include "tools/drive/view.h"

namespace tesslo {
namespace {

constexpr double kTapToSceneTarget = 0.1;
constexpr double kTopicsMemoryTargetMb = 190;
constexpr double kExerciseMemoryTargetMb = 260;
/// The screens left alone: a few seconds for what their arrival started, then four measured.
constexpr double kSettleSeconds = 2;
constexpr double kUntouchedSeconds = 4;
constexpr double kTapToStartCores = 0.15;
constexpr double kTopicsCores = 0.5;
constexpr double kToTopicsMemoryTargetMb = 165;
/// How long each scene is played, in the app's seconds, and the fewest frames that will do.
constexpr double kPlaySeconds = 12;
constexpr int kFewestFrames = 300;
/// A child's pace: a touch, then a look at what it did.
constexpr double kShortestPause = 0.4;
constexpr double kLongestPause = 1.1;
constexpr double kDragSeconds = 0.4;
constexpr double kDragShare = 0.3;

/// What leaves the scene, ends its play or empties the stored course, which the play keeps off: the
/// beginnings of their names ("Back_btn").
constexpr std::string_view kWaysOut[] = {"Back",    "Quit",          "Done",    "Close",
                                         "Support", "HomeMenu",      "Profile", "Dashboard",
                                         "Clear",   "SettingsButton"};

const Scene* Shown(const std::string& name) {
  for (const Scene* scene : Scenes::Loaded()) {
    if (scene->Name() == name) return scene;
  }
  return nullptr;
}

/// Where a tap reaches each thing of `scene` that takes one, but for its ways out.
std::vector<Vec2> PlayPoints(const Scene& scene) {
  std::vector<Vec2> points;
  for (const InputTarget& target : InputTargets::All()) {
    if (!target.tapPoint || &target.object->OwnScene() != &scene) continue;
    const auto namesIt = [&](std::string_view way) { return target.object->name.starts_with(way); };
    if (std::ranges::any_of(kWaysOut, namesIt)) continue;
    points.push_back(FlipY(*target.tapPoint));
  }
  return points;
}

/// Taps and drags among what `scene` offers, at a child's pace. A page that a tap opened over it
/// or in its place is left by the back key; the play ends early when that does not bring it back.
void PlayAround(Driver& app, const std::string& scene, double seconds = kPlaySeconds) {
  constexpr double kWayBack = 3;
  std::mt19937 chance(1);
  const auto share = [&] { return std::uniform_real_distribution<double>(0, 1)(chance); };
  const auto isOnTop = [&] {
    const Scene* shown = Shown(scene);
    return shown && Scenes::Loaded().back() == shown;
  };
  const auto comeBack = [&] {
    if (isOnTop()) return true;
    app.Key("Escape");
    return app.StepUntil(isOnTop, kWayBack);
  };
  const int64_t end = Clock::Frame() + std::lround(seconds / Driver::kFrameTime);
  while (Clock::Frame() < end && comeBack()) {
    const std::vector<Vec2> points = PlayPoints(*Shown(scene));
    if (!points.empty()) {
      const Vec2 from = points[chance() % points.size()];
      if (share() < kDragShare) {
        app.Drag(from, points[chance() % points.size()], kDragSeconds);
      } else {
        app.Tap(from);
      }
    }
    app.Step(kShortestPause + share() * (kLongestPause - kShortestPause));
  }
  comeBack();
}

/// Past the intro clip, whose questions the stored course has answered, to the topic screen.
Driver& StartOnStoredCourse(Bench& bench) {
  const StoredCourse::Place course = StoredCourse::Here();
  bench.arguments.dataDir = course.dataDir;
  bench.arguments.service = course.service;
  Driver& app = bench.Drive();
  app.Key("Right");
  app.Home();
  return app;
}

void ReportPlay(Bench& bench, Driver& app, const std::string& scene,
                const std::function<void()>& play) {
  app.Step(1);
  bench.ReportFrameTimesWhile("", play, kFewestFrames);
  if (!Scenes::IsLoaded(scene)) throw std::runtime_error("the play left " + scene);
}

/// An exercise opened by a tap on its button, then played.
void PlayExercise(Bench& bench, int64_t content, const std::string& scene,
                  const std::function<void(Driver&)>& play) {
  Driver& app = StartOnStoredCourse(bench);
  app.OpenLesson(content);
  app.Step(1);
  bench.ReportTimeToScene("tap on a stored exercise to its first frame", scene, kTapToSceneTarget,
                          [&] { app.Open(content); });
  ReportPlay(bench, app, scene, [&] { play(app); });
  bench.ReportPeakMemory("", kExerciseMemoryTargetMb);
}

/// Even turns go forward from the right corner, odd ones back from the left; each is a press on
/// the corner, a sweep over the book, the lift, and the landing.
void TurnPages(Driver& app) {
  constexpr int kTurns = 6;
  constexpr double kSweepSeconds = 0.8;
  constexpr double kLanding = 1.2;
  for (int turn = 0; turn < kTurns; ++turn) {
    const bool forward = turn % 2 == 0;
    app.Press(forward ? Vec2(1200, 600) : Vec2(80, 600));
    app.MoveTo(forward ? Vec2(200, 430) : Vec2(1080, 430), kSweepSeconds);
    app.Release();
    app.Step(kLanding);
  }
}

struct ExerciseScene {
  const char* scenario;
  int64_t content;
  const char* scene;
  void (*play)(Driver& app, const std::string& scene);
};

void PlayItAround(Driver& app, const std::string& scene) { PlayAround(app, scene); }
void TurnItsPages(Driver& app, const std::string&) { TurnPages(app); }
void WatchIt(Driver& app, const std::string&) { app.Step(kPlaySeconds); }

/// One exercise of each scene of the sample course.
constexpr ExerciseScene kExercises[] = {
    {"balloon-pop", 80101, "Exercise_BalloonPop", PlayItAround},
    {"numbers-review", 80201, "Exercise_NumbersReview", PlayItAround},
    {"addition", 80301, "Exercise_Addition", PlayItAround},
    {"addition-quiz", 80302, "Exercise_AdditionQuiz", PlayItAround},
    {"count-and-sort", 80303, "Exercise_CountAndSort", PlayItAround},
    {"song", 80304, "Exercise_Song", WatchIt},
    {"addition-activity", 80306, "Exercise_AdditionActivity", PlayItAround},
    {"trace", 80401, "Exercise_Trace", PlayItAround},
    {"sticker-quiz", 80403, "Exercise_StickerQuiz", PlayItAround},
    {"sorting-animal", 90101, "Exercise_SortingAnimal", PlayItAround},
    {"habitat", 90102, "Exercise_Scene", PlayItAround},
    {"book", 90103, "Exercise_Book", TurnItsPages},
    {"sorting-jar", 90201, "Exercise_SortingJar", PlayItAround},
    {"coding", 100101, "Exercies_Coding", PlayItAround},
    {"coding-start-end", 100103, "Exercies_Coding_StartEnd", PlayItAround},
    {"construction", 100201, "Exercise_Construction", PlayItAround},
};

/// Back from an exercise through its lesson and the lesson list to the topics.
void BackToTopics(Driver& app) {
  for (const char* way : {"LearningScene", "LessonsScene", "MainScene"}) {
    app.Key("Escape");
    app.WaitScene(way);
  }
}

/// Visits the exercises one after the other, each opened, played a moment and left, and compares
/// what the app holds after the first round with what it holds after the last visit.
void VisitExercises(Bench& bench) {
  constexpr int kVisits = 100;
  constexpr double kGrowthTargetPercent = 2;
  constexpr double kStay = 2;
  // Read once the topic screen has stood a while, by when the driver has let go of the pictures
  // that it keeps from the screens just left; read on arrival, the figure said more about which
  // exercise came last than about what stays.
  constexpr double kSettle = 3;
  bench.keepsPace = false;
  Driver& app = StartOnStoredCourse(bench);
  const auto settled = [&] {
    app.Step(kSettle);
    return Bench::ResidentMegabytes();
  };
  double afterFirstRound = 0;
  for (int visit = 0; visit < kVisits; ++visit) {
    const ExerciseScene& exercise = kExercises[visit % std::size(kExercises)];
    app.Open(exercise.content);
    // A book takes the back key once its first page is up.
    app.Step(kStay);
    BackToTopics(app);
    if (visit + 1 == std::ssize(kExercises)) afterFirstRound = settled();
  }
  const double growth = 100 * (settled() / afterFirstRound - 1);
  bench.Report({"memory growth over 100 exercise visits, after the first round", growth,
                kGrowthTargetPercent, "%"});
}

/// The parents' menu, behind the number lock.
void OpenSettings(Driver& app) {
  app.WaitAndTap("Profile");
  app.WaitAndTap("SettingsButton");
  PassNumberLock(app);
  app.WaitScene("Settings");
}

/// One of the sample accounts, from the parents' menu and back to it; the course keeps it signed in
/// from one scene's process to the next.
void SignIn(Driver& app) {
  constexpr const char* kEmail = "Account/LogIn/User/EmailInput/EmailField";
  constexpr const char* kSignedIn = "Account/LogOut/LogOutButton";
  app.WaitAndTap("Family/Account");
  app.WaitScene("Account");
  if (!app.StepUntil([&] { return app.CanTap(kEmail) || app.CanTap(kSignedIn); })) {
    throw DriveError("the account page shows neither its sign-in nor its sign-out");
  }
  if (app.CanTap(kSignedIn)) {
    app.Key("Escape");
    app.WaitScene("Settings");
    return;
  }
  app.Tap(kEmail);
  app.Type("parent@example.com");
  app.Tap("Account/LogIn/Password");
  app.Type("Meadow123");
  app.Tap("Account/LogIn/LogInButton");
  app.WaitScene("Settings");
}

/// A page of the parents' menu, played around; the row that opens it when given. Only a parent who
/// has signed in sees the children's page.
void PlaySettingsPage(Bench& bench, const std::string& row, const std::string& scene) {
  Driver& app = StartOnStoredCourse(bench);
  OpenSettings(app);
  if (scene == "Settings_KidsInformation") SignIn(app);
  if (!row.empty()) {
    app.WaitAndTap(row);
    app.WaitScene(scene);
  }
  ReportPlay(bench, app, scene, [&] { PlayAround(app, scene); });
}

void PlayTopics(Bench& bench) {
  Driver& app = StartOnStoredCourse(bench);
  // The profile's menu opens and closes over the topics, which breathe and blink meanwhile.
  ReportPlay(bench, app, "MainScene", [&] {
    for (int i = 0; i < 8; ++i) {
      app.WaitAndTap("Profile");
      app.Step(kLongestPause);
    }
  });
  bench.ReportPeakMemory("", kTopicsMemoryTargetMb);
}

/// The tap to start and the topic screen, each left alone, on the app's own clock: what their
/// idle motion costs, and the memory that the way to the topics takes.
void LeaveScreensAlone(Bench& bench) {
  const StoredCourse::Place course = StoredCourse::Here();
  bench.arguments.dataDir = course.dataDir;
  bench.arguments.service = course.service;
  Driver& app = bench.Drive();
  // Past the intro clip, whose questions the stored course has answered.
  app.Key("Right");
  app.WaitTappable("TapToStart");
  app.Step(kSettleSeconds);
  bench.ReportCoresWhile("tap to start, untouched", kTapToStartCores,
                         [&] { app.Step(kUntouchedSeconds); });
  app.Home();
  app.Step(kSettleSeconds);
  bench.ReportPeakMemory("process start to the topic screen", kToTopicsMemoryTargetMb);
  bench.ReportCoresWhile("topic screen, untouched", kTopicsCores,
                         [&] { app.Step(kUntouchedSeconds); });
}

void PlayLessons(Bench& bench) {
  Driver& app = StartOnStoredCourse(bench);
  app.WaitAndTap("Topic8");
  app.WaitScene("LessonsScene");
  // The pages swiped forth and back.
  ReportPlay(bench, app, "LessonsScene", [&] {
    for (int i = 0; i < 8; ++i) {
      const bool forth = i % 2 == 0;
      app.Drag({forth ? 1000.f : 280.f, 400}, {forth ? 280.f : 1000.f, 400}, kDragSeconds);
      app.Step(kLongestPause);
    }
  });
}

void PlayLearningScreen(Bench& bench) {
  Driver& app = StartOnStoredCourse(bench);
  app.OpenLesson(kExercises[0].content);
  ReportPlay(bench, app, "LearningScene", [&] {
    for (int i = 0; i < 8; ++i) {
      app.WaitAndTap(i % 2 == 0 ? "NextLesson" : "PrevLesson");
      app.Step(kLongestPause);
    }
  });
}

/// A signed-in parent's dashboard, which shows the child's week.
void PlayDashboard(Bench& bench) {
  Driver& app = StartOnStoredCourse(bench);
  OpenSettings(app);
  SignIn(app);
  app.Key("Escape");
  app.WaitScene("MainScene");
  app.WaitAndTap("Profile");
  app.WaitAndTap("Dashboard");
  app.WaitScene("Pindora_DashboardPopupScene");
  ReportPlay(bench, app, "Pindora_DashboardPopupScene",
             [&] { PlayAround(app, "Pindora_DashboardPopupScene"); });
}

const Scenario topics("topics", PlayTopics, "MainScene");
const Scenario lessons("lessons", PlayLessons, "LessonsScene");
const Scenario learning("learning", PlayLearningScreen, "LearningScene");
/// The exercises' scenarios; a scenario is known by its place, which reallocation would change.
const std::vector<Scenario> exerciseScenarios = [] {
  std::vector<Scenario> scenarios;
  scenarios.reserve(std::size(kExercises));
  for (const ExerciseScene& exercise : kExercises) {
    const auto play = [](Bench& bench) {
      const auto& found = *std::ranges::find(kExercises, bench.scene, &ExerciseScene::scene);
      PlayExercise(bench, found.content, found.scene,
                   [&](Driver& app) { found.play(app, found.scene); });
    };
    scenarios.emplace_back(exercise.scenario, play, exercise.scene, exercise.content);
  }
  return scenarios;
}();

const Scenario settings(
    "settings", [](Bench& bench) { PlaySettingsPage(bench, "", "Settings"); }, "Settings");
const Scenario options(
    "settings-options",
    [](Bench& bench) { PlaySettingsPage(bench, "Options", "Settings_Options"); },
    "Settings_Options");
const Scenario account(
    "account", [](Bench& bench) { PlaySettingsPage(bench, "Family/Account", "Account"); },
    "Account");
const Scenario children(
    "children",
    [](Bench& bench) { PlaySettingsPage(bench, "Family/Children", "Settings_KidsInformation"); },
    "Settings_KidsInformation");
const Scenario dashboard("dashboard", PlayDashboard, "Pindora_DashboardPopupScene");
/// Not rows of the table, but on the stored course.
const Scenario untouched("untouched", LeaveScreensAlone, "", kExercises[0].content);
const Scenario visits("visits", VisitExercises, "", kExercises[0].content);

}  // namespace
}  // namespace tesslo
