/// A scenario runs the real app in a process and a window of its own, and reports figures.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/launch.h"
#include "engine/core/describe.h"
#include "engine/runtime/window.h"

namespace tesslo {

struct Figure {
  std::string name;
  double value = 0;
  /// The most that it may be.
  double target = 0;
  std::string unit;
  TESSLO_DESCRIBE(Figure, (), name, value, target, unit)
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
  /// Runs frames at the app's own pace. Throws when the condition does not come true, naming
  /// `goal` when given.
  void RunUntil(const std::function<bool()>& condition, const std::string& goal = {});
  void RunFor(double seconds);

  void Report(Figure figure) { figures.push_back(std::move(figure)); }
  void ReportTimeSinceStart(const std::string& name, double targetSeconds);
  /// These run frames for some seconds. `beforeFrame` is told the number of each frame first.
  void ReportFrameTimes(const std::string& name,
                        const std::function<void(int frame)>& beforeFrame = {});
  void ReportIdleLoad(const std::string& name);
  void ReportPeakMemory(const std::string& name, double targetMegabytes);

  LaunchArguments arguments;
  std::vector<Figure> figures;

 private:
  struct FrameTime {
    double own;
    double whole;
    /// The own time on the app's thread's CPU clock, which waits for no free core.
    double ownCpu;
  };
  FrameTime RunFrame();

  double spawnedAt_;
  std::unique_ptr<Window> window_;
};

/// Defining one at file scope adds it to the run.
struct Scenario {
  Scenario(std::string scenarioName, void (*body)(Bench&));
  static std::vector<const Scenario*>& All();

  std::string name;
  void (*run)(Bench&);
};

}  // namespace tesslo
