/// A scenario runs the real app in a process and a window of its own, and reports figures.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/launch.h"
#include "engine/core/describe.h"
#include "engine/runtime/window.h"
#include "tools/drive/driver.h"

namespace tesslo {

struct Figure {
  std::string name;
  double value = 0;
  /// The most that it may be.
  double target = 0;
  std::string unit;
  /// The scene that was played, for a figure of the table of scenes; empty for the others.
  std::string scene;
  TESSLO_DESCRIBE(Figure, (), name, value, target, unit, scene)
};

class Bench {
 public:
  /// `spawnedAt` is when the process was asked for, by SystemSeconds.
  Bench(std::string dataDir, double spawnedAt) : spawnedAt_(spawnedAt) {
    arguments.dataDir = std::move(dataDir);
  }
  /// The same for every process on the machine.
  static double SystemSeconds();

  /// Launches the app with `arguments` and opens its window.
  void Open();
  /// The same, with a driver that plays it through pointer and key events. Its clock moves on a
  /// frame's time with each frame, and the window keeps the frames to their real pace.
  Driver& Drive();
  /// Runs frames at the app's own pace. Throws when the condition does not come true, naming
  /// `goal` when given.
  void RunUntil(const std::function<bool()>& condition, const std::string& goal = {});
  void RunFor(double seconds);

  void Report(Figure figure);
  void ReportTimeSinceStart(const std::string& name, double targetSeconds);
  /// These run frames for some seconds. `beforeFrame` is told the number of each frame first.
  void ReportFrameTimes(const std::string& name,
                        const std::function<void(int frame)>& beforeFrame = {});
  /// The frames that `play` runs through the driver, which must come to `fewestFrames` at least.
  void ReportFrameTimesWhile(const std::string& name, const std::function<void()>& play,
                             int fewestFrames);
  /// From the tap that `play` makes to the end of the app's first frame that shows `scene`.
  void ReportTimeToScene(const std::string& name, const std::string& scene, double targetSeconds,
                         const std::function<void()>& play);
  void ReportIdleLoad(const std::string& name);
  /// The cores that the process keeps busy while `play` runs frames at the app's pace: in all, on
  /// the graphics driver's threads, and on the app's own.
  void ReportCoresWhile(const std::string& name, double targetCores,
                        const std::function<void()>& play);
  void ReportPeakMemory(const std::string& name, double targetMegabytes);
  /// What the process holds in memory now.
  static double ResidentMegabytes();

  LaunchArguments arguments;
  /// False runs each frame as soon as the last is done, for figures that do not depend on time.
  bool keepsPace = true;
  /// Given to the figures reported from now on.
  std::string scene;
  std::vector<Figure> figures;

 private:
  struct FrameTime {
    double own;
    double whole;
    /// The own time on the app's thread's CPU clock, which waits for no free core.
    double ownCpu;
  };
  FrameTime RunFrame();
  void ReportPercentiles(const std::string& name, const std::vector<FrameTime>& frames);

  double spawnedAt_;
  std::unique_ptr<Window> window_;
  /// Destroyed before the window, whose context it needs.
  std::unique_ptr<Driver> driver_;
  /// Where RunFrame adds what it measured, while a measurement lasts.
  std::vector<FrameTime>* recording_ = nullptr;
  double lastFrameStart_ = 0;
};

/// Defining one at file scope adds it to the run.
struct Scenario {
  Scenario(std::string scenarioName, void (*body)(Bench&), std::string playedScene = {},
           int64_t content = 0);
  static std::vector<const Scenario*>& All();
  bool NeedsCourse() const { return !scene.empty() || content != 0; }

  std::string name;
  void (*run)(Bench&);
  /// For a row of the table of scenes, the scene that it plays on the stored course.
  std::string scene;
  /// An exercise that the course must have stored for it, if any.
  int64_t content;
};

}  // namespace tesslo
