#include "bench/scenario.h"

#include <GLES3/gl3.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/render/renderer.h"

namespace tesslo {
namespace {

constexpr double kOwnTimeTargetMs = 2;
constexpr double kFrameTargetMs = 12;
constexpr double kIdleTargetPercent = 2;
constexpr int kMeasuredFrames = 600;
constexpr double kIdleSeconds = 5;
constexpr double kPatience = 120;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile99Ms(std::vector<double> seconds) {
  std::ranges::sort(seconds);
  return seconds[seconds.size() * 99 / 100] * 1000;
}

}  // namespace

Scenario::Scenario(std::string scenarioName, void (*body)(Bench&))
    : name(std::move(scenarioName)), run(body) {
  All().push_back(this);
}

std::vector<const Scenario*>& Scenario::All() {
  static std::vector<const Scenario*> all;
  return all;
}

double Bench::SystemSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Bench::Open() {
  Launch(arguments);
  window_ = std::make_unique<Window>("Tesslo bench");
}

Bench::FrameTime Bench::RunFrame() {
  window_->WaitForNextFrame();
  const double start = SystemSeconds();
  const double startCpu = ThreadCpuSeconds();
  window_->RunFrame();
  const double own = SystemSeconds() - start;
  const double ownCpu = ThreadCpuSeconds() - startCpu;
  window_->Present();
  // Without a display nothing else waits for the picture to be finished.
  if (Renderer::LastFrame().drew) glFinish();
  return {own, SystemSeconds() - start, ownCpu};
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
  std::vector<double> own;
  std::vector<double> whole;
  std::vector<double> ownCpu;
  for (int i = 0; i < kMeasuredFrames; ++i) {
    if (beforeFrame) beforeFrame(i);
    const FrameTime time = RunFrame();
    own.push_back(time.own);
    whole.push_back(time.whole);
    ownCpu.push_back(time.ownCpu);
  }
  Report({name + ": own time a frame, p99", Percentile99Ms(own), kOwnTimeTargetMs, "ms"});
  Report({name + ": the same on the app's thread's CPU clock, p99", Percentile99Ms(ownCpu),
          kOwnTimeTargetMs, "ms"});
  Report({name + ": whole frame, p99", Percentile99Ms(whole), kFrameTargetMs, "ms"});
}

void Bench::ReportIdleLoad(const std::string& name) {
  const std::clock_t before = std::clock();
  RunFor(kIdleSeconds);
  const double busy = static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC;
  Report({name + ": CPU", 100 * busy / kIdleSeconds, kIdleTargetPercent, "%"});
}

void Bench::ReportPeakMemory(const std::string& name, double targetMegabytes) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  Report(
      {name + ": peak memory", static_cast<double>(usage.ru_maxrss) / 1024, targetMegabytes, "MB"});
}

}  // namespace tesslo
