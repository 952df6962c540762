// A music video with its player and subtitles: the clip is decoded at its full size, and its lines
// fade in and out over it.

#include "bench/scenario.h"
#include "engine/scene/scenes.h"
#include "engine/ui/toggle.h"
#include "engine/video/video_player.h"

namespace tesslo {
namespace {

const Scenario songVideo("video", [](Bench& bench) {
  bench.arguments.scene = "ExerciseTest";
  bench.Open();
  bench.RunUntil([] { return Scenes::IsLoaded("ExerciseTest") && !Scenes::IsPending(); });
  Scenes::FindObject("SubtitlesTab")->Require<Toggle>().SetOn(true);
  bench.RunUntil([] {
    const std::vector<VideoPlayer*> players = Scenes::FindAll<VideoPlayer>();
    return !players.empty() && players.front()->IsPlaying() && players.front()->Time() > 1;
  });
  bench.ReportFrameTimes("A song video with subtitles");
});

}  // namespace
}  // namespace tesslo
