#include "tools/drive/driver.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <random>

#include "content/masterdata/tables/course_tables.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "engine/input/input_feed.h"
#include "engine/net/http.h"
#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "learning/exercise_launch.h"

namespace tesslo {
namespace {

/// Holds the frame back until the requests are answered or a frame's worth of real time is over,
/// so that no time-out fires before the service has had its time.
void KeepPaceWithRequests() {
  using RealClock = std::chrono::steady_clock;
  const auto start = RealClock::now();
  for (Http::Poll(); Http::InFlight() > 0; Http::Poll()) {
    const double spent = std::chrono::duration<double>(RealClock::now() - start).count();
    if (spent >= Driver::kFrameTime) return;
    Http::Wait(Driver::kFrameTime - spent);
  }
}

int FramesIn(double seconds) {
  constexpr double kLongest = 24 * 3600;
  if (!(seconds >= 0 && seconds <= kLongest)) throw DriveError("the time is out of range");
  return static_cast<int>(std::lround(seconds / Driver::kFrameTime));
}

/// The taps from the topic screen to an exercise: the topic, the lesson, and the place of its
/// button on the learning screen, which is the row's place among the lesson's rows.
struct Route {
  int topicId = 0;
  int lessonId = 0;
  std::string lessonName;
  int buttonNumber = 0;
  std::string sceneName;
};

Route RouteTo(int64_t contentId) {
  const MasterInfoContent* content = MasterTableContent::GetInfo(contentId);
  if (!content) throw DriveError(fmt::format("no content row {}", contentId));
  if (content->ContentOpen == 0) throw DriveError(fmt::format("{} is not released", contentId));
  const MasterInfoTessloLesson* lesson = MasterTableTessloLesson::GetInfo(content->LessonIdex);
  if (!lesson) throw DriveError(fmt::format("{} has no lesson row", contentId));
  Route route{.topicId = lesson->TessloTopicMid,
              .lessonId = lesson->TessloLessonMid,
              .lessonName = lesson->TesslolessonName};
  for (const MasterInfoContent& row : MasterTableContent::GetDic()) {
    if (row.SubjectMid != content->SubjectMid || row.LessonIdex != content->LessonIdex) continue;
    ++route.buttonNumber;
    if (row.ContentMid == contentId) break;
  }
  const auto type = static_cast<ExerciseType>(content->ContentTypeMid);
  const std::optional<ExerciseLaunch> launch = FindExerciseLaunch(type, content->ContentIdex);
  if (!launch || !launch->target) throw DriveError(fmt::format("{} opens no scene", contentId));
  route.sceneName = EnumName(*launch->target);
  return route;
}

}  // namespace

Driver::Driver(const LaunchArguments& arguments, uint64_t seed, int64_t startTime,
               FrameRunner runFrame)
    : clock_(
          std::make_shared<SteppedClock>(startTime != 0 ? startTime : Clock::UnixMilliseconds())),
      runFrame_(runFrame ? std::move(runFrame) : Runtime::Frame),
      seed_(seed) {
  Log::Messages().Add(this, [this](const LogMessage& message) {
    if (message.level >= LogLevel::Error) errors_.push_back(message.text);
  });
  Clock::Use(clock_);
  Random::Seed(seed);
  Launch(arguments);
  StepFrame();
}

Driver::~Driver() { Runtime::Shutdown(); }

void Driver::StepFrame() {
  if (Runtime::IsQuitRequested()) throw DriveError("the app has quit");
  KeepPaceWithRequests();
  clock_->Advance(kFrameTime);
  runFrame_();
  if (afterFrame_) afterFrame_();
}

void Driver::Step(double seconds) {
  for (int left = FramesIn(seconds); left > 0; --left) StepFrame();
}

bool Driver::StepUntil(const std::function<bool()>& condition, double seconds) {
  for (int left = FramesIn(seconds); !condition(); --left) {
    if (left == 0) return false;
    StepFrame();
  }
  return true;
}

void Driver::WaitScene(const std::string& name, double seconds) {
  if (!StepUntil([&] { return Scenes::IsLoaded(name); }, seconds)) Fail(name + " did not load");
}

void Driver::WaitTappable(const std::string& target, double seconds) {
  if (!StepUntil([&] { return CanTap(target); }, seconds)) Fail(target + " cannot be tapped");
}

void Driver::WaitText(const std::string& text, double seconds) {
  if (!StepUntil([&] { return Shows(text); }, seconds)) Fail('"' + text + "\" is not shown");
}

void Driver::Home(double seconds) {
  // What the intro may ask on the way: the region, the download, the consent page by page (its
  // start before the last tick, which would otherwise be undone), and the start.
  static constexpr std::string_view kAnswers[] = {"RegionPopup/Dialog/Panel/Save",
                                                  "Pair/Yes",
                                                  "PrivacyPolicy_Canvas/Dialog/Panel/Start",
                                                  "Terms/Agree/Box",
                                                  "Privacy/Agree/Box",
                                                  "Data/Agree/Box",
                                                  "TapToStart"};
  const bool reached = StepUntil(
      [&] {
        if (Scenes::IsLoaded("MainScene")) return true;
        for (const std::string_view answer : kAnswers) {
          if (CanTap(std::string(answer))) {
            Tap(std::string(answer));
            break;
          }
        }
        return false;
      },
      seconds);
  if (!reached) Fail("the topic screen did not open");
}

void Driver::OpenLesson(int64_t contentId, double seconds) {
  const Route route = RouteTo(contentId);
  // It may start further along the way: on the topic's lesson list, or on the lesson itself.
  if (Scenes::IsLoaded("MainScene")) {
    WaitAndTap(fmt::format("Topic{}", route.topicId), seconds);
    WaitScene("LessonsScene", seconds);
  }
  if (Scenes::IsLoaded("LessonsScene")) {
    // The lesson may be on a later page.
    const std::string lesson = fmt::format("Lesson{}", route.lessonId);
    const bool found = StepUntil(
        [&] {
          if (CanTap(lesson)) return true;
          if (CanTap("NextPage")) Tap("NextPage");
          return false;
        },
        seconds);
    if (!found) Fail(lesson + " is on no page");
    // A page that is still sliding in takes no taps.
    StepUntil(
        [&] {
          const std::optional<Vec2> before = TapPointOf(lesson);
          StepFrame();
          return before && before == TapPointOf(lesson);
        },
        seconds);
    Tap(lesson);
  }
  WaitScene("LearningScene", seconds);
  if (!StepUntil([&] { return Shows(route.lessonName); }, seconds)) {
    Fail("the learning screen shows another lesson than " + route.lessonName);
  }
}

void Driver::Open(int64_t contentId, double seconds) {
  OpenLesson(contentId, seconds);
  const Route route = RouteTo(contentId);
  WaitAndTap(fmt::format("Exercise{}", route.buttonNumber), seconds);
  // The loading scene may ask before it fetches the exercise's bundles.
  const bool opened = StepUntil(
      [&] {
        if (Scenes::IsLoaded(route.sceneName)) return true;
        if (CanTap("Pair/Yes")) Tap("Pair/Yes");
        return false;
      },
      seconds);
  if (!opened) Fail(route.sceneName + " did not load");
}

std::string Driver::SceneOf(int64_t contentId) { return RouteTo(contentId).sceneName; }

void Driver::DrainInput() {
  while (!InputFeed::IsEmpty() && !Runtime::IsQuitRequested()) StepFrame();
}

void Driver::Press(Vec2 position) {
  pointer_ = position;
  InputFeed::MouseMove(FlipY(position));
  InputFeed::MouseDown();
  DrainInput();
}

void Driver::MoveTo(Vec2 position, double seconds) {
  const Vec2 from = std::exchange(pointer_, position);
  const int frames = std::max(FramesIn(seconds), 1);
  for (int frame = 1; frame <= frames; ++frame) {
    const float progress = static_cast<float>(frame) / static_cast<float>(frames);
    InputFeed::MouseMove(FlipY(Lerp(from, position, progress)));
    DrainInput();
  }
}

void Driver::Release() {
  InputFeed::MouseUp();
  DrainInput();
}

void Driver::Tap(Vec2 position) {
  ++taps_;
  Press(position);
  Release();
}

void Driver::Tap(const std::string& target) {
  const std::optional<Vec2> point = TapPointOf(target);
  if (!point) Fail(target + " cannot be tapped");
  Tap(*point);
}

void Driver::WaitAndTap(const std::string& target, double seconds) {
  WaitTappable(target, seconds);
  Tap(target);
}

void Driver::Drag(Vec2 from, Vec2 to, double seconds) {
  FramesIn(seconds);  // Refused before the press, which would otherwise stay down.
  Press(from);
  MoveTo(to, seconds);
  Release();
}

void Driver::Key(const std::string& name) {
  InputFeed::KeyDown(name);
  DrainInput();
  InputFeed::KeyUp(name);
  DrainInput();
}

void Driver::Type(const std::string& text) {
  if (!Input::TextInputRequest()) Fail("nothing takes text");
  InputFeed::Text(text);
  DrainInput();
}

void Driver::Monkey(double seconds) {
  // A source of its own, so that the monkey does not change the app's draws.
  std::mt19937_64 chance(seed_++);
  const auto share = [&] { return static_cast<float>(chance() % 1000) / 1000; };
  const auto somewhere = [&] {
    const std::vector<Vec2> targets = AllTapPoints();
    if (targets.empty() || share() < 0.3f) return Vec2{share(), share()} * Screen::Size();
    return targets[chance() % targets.size()];
  };
  const int64_t end = Clock::Frame() + FramesIn(seconds);
  while (Clock::Frame() < end && !Runtime::IsQuitRequested()) {
    const Vec2 start = somewhere();
    share() < 0.75f ? Tap(start) : Drag(start, somewhere(), 0.3);
    StepUntil(Runtime::IsQuitRequested, share() / 2);
  }
}

void Driver::Resize(int width, int height) {
  constexpr int kLargest = 8192;
  if (std::min(width, height) < 1 || std::max(width, height) > kLargest) {
    throw DriveError("the size is out of range");
  }
  Screen::Resize(width, height);
  StepFrame();
}

void Driver::PauseAndResume(double seconds) {
  FramesIn(seconds);  // Refused before the pause, which would otherwise last.
  Runtime::SetPaused(true);
  StepFrame();
  Step(seconds);
  Runtime::SetPaused(false);
  StepFrame();
}

View Driver::Look() const {
  View view{.errors = errors_, .objects = SeeObjects()};
  for (const Scene* scene : Scenes::Loaded()) view.scenes.push_back(scene->Name());
  return view;
}

bool Driver::Shows(const std::string& text) const {
  const std::vector<std::string> readings = Readings(text);
  return std::ranges::any_of(SeeObjects(), [&](const SeenObject& seen) {
    return std::ranges::any_of(readings,
                               [&](const std::string& one) { return Contains(seen.text, one); });
  });
}

std::optional<Vec2> Driver::TapPointOf(const std::string& target) const {
  for (const std::string& reading : Readings(target)) {
    if (const std::optional<Vec2> point = FindTapPoint(reading)) return point;
  }
  return std::nullopt;
}

std::vector<std::string> Driver::Readings(const std::string& text) const {
  std::vector<std::string> readings{text};
  if (readings_) std::ranges::copy(readings_(text), std::back_inserter(readings));
  return readings;
}

void Driver::Screenshot(const std::string& pngFile) const { Renderer::CaptureToFile(pngFile); }

void Driver::Fail(const std::string& message) const {
  const View view = Look();
  std::vector<std::string> things;
  for (const SeenObject& seen : view.objects) {
    if (!seen.text.empty()) things.push_back('"' + seen.text + '"');
    if (seen.tappable) things.push_back(seen.path.substr(seen.path.rfind('/') + 1));
  }
  throw DriveError(fmt::format("{}; scenes: {}; on screen: {}; errors: {}", message,
                               Join(view.scenes, ", "), Join(things, ", "), Join(errors_, " | ")));
}

}  // namespace tesslo
