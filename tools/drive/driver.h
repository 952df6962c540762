/// Plays the whole app without a window, on a stepped clock, through real pointer and key events.
/// Positions are window pixels from the top left. What cannot be done throws a DriveError.
/// The app's static state allows one driver in a process.
#pragma once

#include <functional>
#include <stdexcept>

#include "app/launch.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "tools/drive/view.h"

namespace tesslo {

class DriveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Driver : public Referable {
 public:
  static constexpr double kFrameTime = 1.0 / 60;
  /// How long, in the app's seconds, waits go on unless told otherwise.
  static constexpr double kPatience = 30;

  /// Runs one frame of the app once the clock has moved on.
  using FrameRunner = std::function<void()>;
  /// The other ways in which the app may show a text that is asked for, such as the same text in
  /// the language that the app speaks.
  using TextReadings = std::function<std::vector<std::string>(const std::string& text)>;

  /// Launches the app and runs its first frame. The clock starts at `startTime`, in Unix
  /// milliseconds, or at the present moment for 0. Frames are Runtime::Frame, without a window,
  /// unless `runFrame` runs them, in a window of its own for instance.
  explicit Driver(const LaunchArguments& arguments, uint64_t seed = 1, int64_t startTime = 0,
                  FrameRunner runFrame = {});
  /// An orderly quit.
  ~Driver() override;

  void Step(double seconds);
  void StepFrame();
  /// Called after every frame from now on, whoever steps it; an empty one stops the calls.
  void AfterEachFrame(std::function<void()> call) { afterFrame_ = std::move(call); }
  /// From now on a text that is waited for, looked for or tapped also stands for these readings
  /// of it. Names and paths of objects stay as they are.
  void ReadTextsAs(TextReadings readings) { readings_ = std::move(readings); }
  /// False when the time ran out first.
  bool StepUntil(const std::function<bool()>& condition, double seconds = kPatience);
  void WaitScene(const std::string& name, double seconds = kPatience);
  /// Until `target` can be tapped. A target is a shown text, an object's name, or the end of its
  /// path ("Pair/Yes").
  void WaitTappable(const std::string& target, double seconds = kPatience);
  /// Until some text on the screen holds `text`.
  void WaitText(const std::string& text, double seconds = kPatience);

  void Tap(Vec2 position);
  /// How many taps have been made, for a watcher that takes each for a person's wish.
  int TapCount() const { return taps_; }
  /// Throws unless a tap would reach the target right now.
  void Tap(const std::string& target);
  void WaitAndTap(const std::string& target, double seconds = kPatience);
  /// From the start of the app, taps through the intro to the topic screen.
  void Home(double seconds = kPatience);
  /// From the topic screen, taps through topic, lesson page, lesson and exercise button to that
  /// exercise's scene, answering the download question on the way. It may also start on the
  /// topic's lesson list or on the lesson's learning screen.
  void Open(int64_t contentId, double seconds = kPatience);
  /// The same as far as the learning screen of that exercise's lesson.
  void OpenLesson(int64_t contentId, double seconds = kPatience);
  /// The scene that Open ends in. Once the master data is loaded.
  static std::string SceneOf(int64_t contentId);
  void Drag(Vec2 from, Vec2 to, double seconds = 0.5);
  /// The parts of a drag, for looking at what happens in between.
  void Press(Vec2 position);
  void MoveTo(Vec2 position, double seconds = 0);
  void Release();
  void Key(const std::string& name);
  void Type(const std::string& text);
  /// Random taps and drags, mostly on things that take them.
  void Monkey(double seconds);

  void Resize(int width, int height);
  /// Takes the focus away and gives it back, after `seconds` in the background.
  void PauseAndResume(double seconds = 0);

  View Look() const;
  bool CanTap(const std::string& target) const { return TapPointOf(target).has_value(); }
  bool Shows(const std::string& text) const;
  void Screenshot(const std::string& pngFile) const;
  /// The errors logged so far, which are then forgotten.
  std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }

 private:
  void DrainInput();
  /// The target itself first, then its readings.
  std::optional<Vec2> TapPointOf(const std::string& target) const;
  std::vector<std::string> Readings(const std::string& text) const;
  /// Adds what is on the screen, so that a failure explains itself.
  [[noreturn]] void Fail(const std::string& message) const;

  std::shared_ptr<SteppedClock> clock_;
  std::vector<std::string> errors_;
  std::function<void()> afterFrame_;
  TextReadings readings_;
  FrameRunner runFrame_;
  uint64_t seed_;
  Vec2 pointer_{0};
  int taps_ = 0;
};

}  // namespace tesslo
