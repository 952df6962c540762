#include "bench/scenario.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/workers.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"

namespace tesslo {
namespace {

constexpr double kOwnTimeTargetMs = 2;
constexpr double kFrameTargetMs = 12;
constexpr double kIdleTargetPercent = 2;
constexpr int kMeasuredFrames = 600;
/// What a played scene may keep busy, on a machine with eight free cores.
constexpr double kPlayCoresTarget = 8;
constexpr double kIdleSeconds = 5;
constexpr double kPatience = 120;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A figure for the threads that the graphics driver started and for the others. Mesa names its
/// rasteriser's threads after the driver, and its driver thread "gl0" after the process's name.
struct ByThreads {
  double driver = 0;
  double app = 0;
};

bool IsDriverThread(std::string_view name) {
  return name.starts_with("llvmpipe") || name.starts_with("softpipe") || name.ends_with("gl0");
}

/// The CPU seconds of the process's threads that live now.
ByThreads ProcessCpuSeconds() {
  ByThreads seconds;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream nameFile(task.path() / "comm");
    std::ifstream statFile(task.path() / "schedstat");
    std::string name;
    double nanoseconds = 0;
    if (!std::getline(nameFile, name) || !(statFile >> nanoseconds)) continue;
    (IsDriverThread(name) ? seconds.driver : seconds.app) += nanoseconds * 1e-9;
  }
  return seconds;
}

/// The cores that the driver's threads and the app's kept busy since it was made.
class CoreMeter {
 public:
  ByThreads Cores() const {
    const ByThreads now = ProcessCpuSeconds();
    const double wall = Clock::WallSeconds() - startWall_;
    return {(now.driver - start_.driver) / wall, (now.app - start_.app) / wall};
  }

 private:
  ByThreads start_ = ProcessCpuSeconds();
  double startWall_ = Clock::WallSeconds();
};

double Percentile99Ms(std::vector<double> seconds) {
  std::ranges::sort(seconds);
  return seconds[seconds.size() * 99 / 100] * 1000;
}

}  // namespace

Scenario::Scenario(std::string scenarioName, void (*body)(Bench&), std::string playedScene,
                   int64_t storedContent)
    : name(std::move(scenarioName)),
      run(body),
      scene(std::move(playedScene)),
      content(storedContent) {
  All().push_back(this);
}

std::vector<const Scenario*>& Scenario::All() {
  static std::vector<const Scenario*> all;
  return all;
}

double Bench::SystemSeconds() { return Clock::WallSeconds(); }

void Bench::Open() {
  Launch(arguments);
  window_ = std::make_unique<Window>("Tesslo bench");
}

Driver& Bench::Drive() {
  window_ = std::make_unique<Window>("Tesslo bench");
  driver_ = std::make_unique<Driver>(arguments, 1, 0, [this] { RunFrame(); });
  // The clock is stepped, so that every run plays alike, but the pictures come as they do in the
  // app: a frame does not wait for a worker's decoding.
  Renderer::WaitForPictures(false);
  return *driver_;
}

void Bench::Report(Figure figure) {
  if (figure.scene.empty()) figure.scene = scene;
  figures.push_back(std::move(figure));
}

Bench::FrameTime Bench::RunFrame() {
  if (keepsPace) window_->WaitForNextFrame();
  const double start = lastFrameStart_ = SystemSeconds();
  const double startCpu = ThreadCpuSeconds();
  window_->RunFrame();
  const double own = SystemSeconds() - start;
  const double ownCpu = ThreadCpuSeconds() - startCpu;
  window_->Present();
  // Without a display nothing else waits for the picture to be finished.
  if (Renderer::LastFrame().drew) glFinish();
  const FrameTime time{own, SystemSeconds() - start, ownCpu};
  if (recording_) recording_->push_back(time);
  return time;
}

void Bench::RunUntil(const std::function<bool()>& condition, const std::string& goal) {
  for (const double end = SystemSeconds() + kPatience; !condition(); RunFrame()) {
    if (SystemSeconds() > end) {
      throw std::runtime_error(goal.empty() ? "the app did not get there in time"
                                            : "the app did not reach " + goal + " in time");
    }
  }
}

void Bench::RunFor(double seconds) {
  RunUntil([end = SystemSeconds() + seconds] { return SystemSeconds() >= end; });
}

void Bench::ReportTimeSinceStart(const std::string& name, double targetSeconds) {
  Report({name, SystemSeconds() - spawnedAt_, targetSeconds, "s"});
}

void Bench::ReportFrameTimes(const std::string& name,
                             const std::function<void(int frame)>& beforeFrame) {
  std::vector<FrameTime> frames;
  Workers::WaitForWork(false);
  for (int i = 0; i < kMeasuredFrames; ++i) {
    if (beforeFrame) beforeFrame(i);
    frames.push_back(RunFrame());
  }
  Workers::WaitForWork(std::nullopt);
  ReportPercentiles(name, frames);
}

void Bench::ReportFrameTimesWhile(const std::string& name, const std::function<void()>& play,
                                  int fewestFrames) {
  std::vector<FrameTime> frames;
  const CoreMeter meter;
  recording_ = &frames;
  // The way there waits for the workers, so that it goes alike in every run; the frames measured
  // take their results as the app does, once they are there.
  Workers::WaitForWork(false);
  try {
    play();
  } catch (...) {
    recording_ = nullptr;
    Workers::WaitForWork(std::nullopt);
    throw;
  }
  recording_ = nullptr;
  Workers::WaitForWork(std::nullopt);
  if (static_cast<int>(frames.size()) < fewestFrames) {
    throw std::runtime_error(
        fmt::format("the play of {} lasted only {} frames", name + scene, frames.size()));
  }
  ReportPercentiles(name, frames);
  // Not a column of the table, but in its JSON: what the play keeps busy beside its frame times.
  const ByThreads cores = meter.Cores();
  const std::string prefix = name.empty() ? "" : name + ": ";
  Report({prefix + "cores busy, the driver's threads", cores.driver, kPlayCoresTarget, "cores"});
  Report({prefix + "cores busy, the app's threads", cores.app, kPlayCoresTarget, "cores"});
}

void Bench::ReportTimeToScene(const std::string& name, const std::string& sceneName,
                              double targetSeconds, const std::function<void()>& play) {
  // A tap counts from the start of the frame that takes the finger's lift, as a click does.
  double tapped = 0;
  double shown = 0;
  driver_->AfterEachFrame([&] {
    if (tapped == 0 && Input::WasReleased()) tapped = lastFrameStart_;
    if (tapped > 0 && shown == 0 && Scenes::IsLoaded(sceneName)) shown = SystemSeconds();
  });
  // The figure leaves out the waits that the app makes on purpose, and a wait for the next frame
  // is one of them: here each frame follows the last as soon as it is done.
  const bool kept = std::exchange(keepsPace, false);
  play();
  keepsPace = kept;
  driver_->AfterEachFrame({});
  if (shown == 0) throw std::runtime_error(name + ": " + sceneName + " did not show");
  Report({name, shown - tapped, targetSeconds, "s"});
}

void Bench::ReportPercentiles(const std::string& name, const std::vector<FrameTime>& frames) {
  const auto p99 = [&](double FrameTime::* part) {
    std::vector<double> seconds;
    seconds.reserve(frames.size());
    for (const FrameTime& frame : frames) seconds.push_back(frame.*part);
    return Percentile99Ms(std::move(seconds));
  };
  const std::string prefix = name.empty() ? "" : name + ": ";
  Report({prefix + "own time a frame, p99", p99(&FrameTime::own), kOwnTimeTargetMs, "ms"});
  Report({prefix + "the same on the app's thread's CPU clock, p99", p99(&FrameTime::ownCpu),
          kOwnTimeTargetMs, "ms"});
  Report({prefix + "whole frame, p99", p99(&FrameTime::whole), kFrameTargetMs, "ms"});
}

void Bench::ReportIdleLoad(const std::string& name) {
  const std::clock_t before = std::clock();
  RunFor(kIdleSeconds);
  const double busy = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
  Report({name + ": CPU", 100 * busy / kIdleSeconds, kIdleTargetPercent, "%"});
}

void Bench::ReportCoresWhile(const std::string& name, double targetCores,
                             const std::function<void()>& play) {
  const CoreMeter meter;
  play();
  const ByThreads cores = meter.Cores();
  Report({name + ": CPU", cores.driver + cores.app, targetCores, "cores"});
  Report({name + ": the app's threads", cores.app, targetCores, "cores"});
  Report({name + ": the driver's threads", cores.driver, targetCores, "cores"});
}

double Bench::ResidentMegabytes() {
  long pages = 0;
  long resident = 0;
  if (std::FILE* file = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(file);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void Bench::ReportPeakMemory(const std::string& name, double targetMegabytes) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const std::string prefix = name.empty() ? "" : name + ": ";
  Report(
      {prefix + "peak memory", static_cast<double>(usage.ru_maxrss) / 1024, targetMegabytes, "MB"});
}

}  // namespace tesslo
