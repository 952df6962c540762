// How soon the app shows its first picture and its tap to start, on a device whose content is
// stored already: a first run against a local service stores it, and then a fresh process of this
// program starts the app on the same data, skipping the intro clip.

#include <fmt/format.h>

#include "bench/local_service.h"
#include "bench/scenario.h"
#include "engine/core/json.h"
#include "engine/input/input_feed.h"
#include "engine/scene/scenes.h"

namespace tesslo {
namespace {

constexpr double kFirstPictureTarget = 0.35;
constexpr double kTapToStartTarget = 0.5;
constexpr const char* kStoredDataDir = "TESSLO_BENCH_STORED";
constexpr const char* kServiceAddress = "TESSLO_BENCH_SERVICE";

/// In the measured process: from its start to the first picture and to the tap to start.
void MeasureStoredStart(Bench& bench, const char* dataDir) {
  bench.arguments.dataDir = dataDir;
  bench.arguments.service = std::getenv(kServiceAddress);
  bench.Open();
  // The intro's meadow is the first thing that shows.
  bench.RunUntil([] { return Scenes::IsLoaded("IntroScene") && !Scenes::IsPending(); });
  bench.ReportTimeSinceStart("process start to first picture", kFirstPictureTarget);
  InputFeed::KeyDown("Right");
  InputFeed::KeyUp("Right");
  bench.RunUntil([] {
    const Object* button = Scenes::FindObject("TapToStart");
    return button && button->IsActiveInTree();
  });
  bench.ReportTimeSinceStart("process start to tap to start, content stored", kTapToStartTarget);
}

const Scenario storedStart("startup", [](Bench& bench) {
  if (const char* stored = std::getenv(kStoredDataDir)) return MeasureStoredStart(bench, stored);

  const std::string dataDir = bench.arguments.dataDir;
  const LocalServiceProcess service(dataDir + "-service");
  Output(fmt::format(R"(printf 'home\nquit\n' | "{}/tesslo-drive" --data-dir "{}" --service {})",
                     ProgramFolder(), dataDir, service.Url()));
  setenv(kStoredDataDir, dataDir.c_str(), 1);
  setenv(kServiceAddress, service.Url().c_str(), 1);
  const std::string figures = Output(fmt::format(R"("{}/tesslo-bench" startup --spawned-at {:.6f})",
                                                 ProgramFolder(), Bench::SystemSeconds()));
  for (Figure& figure : FromJson<std::vector<Figure>>(figures)) bench.Report(std::move(figure));
});

}  // namespace
}  // namespace tesslo
