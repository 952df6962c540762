// How soon the app shows its first picture and its tap to start, on a device whose content is
// stored already: a first run against a local service stores it, and then a fresh process of this
// program starts the app on the same data, skipping the intro clip.

#include "bench/local_service.h"
#include "bench/scenario.h"
#include "engine/input/input_feed.h"
#include "engine/scene/scenes.h"

namespace tesslo {
namespace {

constexpr double kFirstPictureTarget = 0.35;
constexpr double kTapToStartTarget = 0.5;

/// In the measured process: from its start to the first picture and to the tap to start.
void MeasureStoredStart(Bench& bench) {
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
  if (IsOnStoredContent(bench, "startup")) MeasureStoredStart(bench);
});

}  // namespace
}  // namespace tesslo
