// What the first seconds hold in memory, on a device whose content is stored already: a first run
// against a local service stores it, then a fresh process of this program plays the intro clip to
// its end, taps to start and stands on the topic screen.

#include <fmt/format.h>

#include <fstream>

#include "bench/local_service.h"
#include "bench/scenario.h"
#include "engine/core/json.h"

namespace tesslo {
namespace {

constexpr double kPeakTarget = 165;
/// Long enough for the pictures of the scenes left to be let go.
constexpr double kStandSeconds = 3;
constexpr const char* kStoredDataDir = "TESSLO_BENCH_INTRO_STORED";
constexpr const char* kServiceAddress = "TESSLO_BENCH_INTRO_SERVICE";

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

void MeasureIntro(Bench& bench, const char* dataDir) {
  bench.arguments.dataDir = dataDir;
  bench.arguments.service = std::getenv(kServiceAddress);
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
  if (const char* stored = std::getenv(kStoredDataDir)) return MeasureIntro(bench, stored);

  const std::string dataDir = bench.arguments.dataDir;
  const LocalServiceProcess service(dataDir + "-service");
  Output(fmt::format(R"(printf 'home\nquit\n' | "{}/tesslo-drive" --data-dir "{}" --service {})",
                     ProgramFolder(), dataDir, service.Url()));
  setenv(kStoredDataDir, dataDir.c_str(), 1);
  setenv(kServiceAddress, service.Url().c_str(), 1);
  const std::string figures = Output(fmt::format(R"("{}/tesslo-bench" intro --spawned-at {:.6f})",
                                                 ProgramFolder(), Bench::SystemSeconds()));
  for (Figure& figure : FromJson<std::vector<Figure>>(figures)) bench.Report(std::move(figure));
});

}  // namespace
}  // namespace tesslo
