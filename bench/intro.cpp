// What the first seconds hold in memory, on a device whose content is stored already: a first run
// against a local service stores it, then a fresh process of this program plays the intro clip to
// its end, taps to start and stands on the topic screen.

#include <fstream>

#include "bench/local_service.h"
#include "bench/scenario.h"

namespace tesslo {
namespace {

constexpr double kPeakTarget = 165;
/// Long enough for the pictures of the scenes left to be let go.
constexpr double kStandSeconds = 3;

/// A field of /proc/self/status in megabytes, such as "VmHWM" or "VmRSS".
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;
  }
  return 0;
}

void ReportMemory(Bench& bench, const std::string& place) {
  bench.Report(
      {place + ": peak memory since the start", StatusMegabytes("VmHWM"), kPeakTarget, "MB"});
  bench.Report({place + ": resident", StatusMegabytes("VmRSS"), kPeakTarget, "MB"});
}

void MeasureIntro(Bench& bench) {
  Driver& app = bench.Drive();
  app.WaitTappable("TapToStart");
  app.Step(1);
  ReportMemory(bench, "tap to start");
  app.Tap("TapToStart");
  app.WaitScene("MainScene");
  app.Step(kStandSeconds);
  ReportMemory(bench, "topic screen");
}

const Scenario intro("intro", [](Bench& bench) {
  if (IsOnStoredContent(bench, "intro")) MeasureIntro(bench);
});

}  // namespace
}  // namespace tesslo
