// The sample course's coding maps, as the app loads them from their bundles: each parses, each
// block map is solved by the program written beside it, and every START of a drag map leads to END.
#include "app/launch.h"
#include "engine/assets/bundle.h"
#include "games/coding/block_run.h"
#include "games/coding/drag_route.h"
#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

using enum roboDirection;

// Stages are numbered from 0, so the maps are 0 to 2. The tests also expect stage 3 to be absent,
// which makes them fail when a map is added that they do not cover.
constexpr int kStages = 3;
// Keeps a route that runs in circles from hanging the test: it is cut off, and its last step is
// then not the arrival at END that is expected.
constexpr int kLongestRoute = 40;

class CodingContent : public EngineTest {
 protected:
  // Gives nothing when either the bundle or the map in it cannot be opened. The text is returned
  // by value and so does not depend on the bundle, which is released here.
  static std::optional<std::string> MapText(int exercise, int stage) {
    const std::shared_ptr<Bundle> bundle =
        Bundle::Open(ContentFolder() + fmt::format("/served/Android/stemcoding_{}", exercise));
    if (!bundle) return std::nullopt;
    const auto text = bundle->Load<TextAsset>(MapPath(exercise, stage));
    if (!text) return std::nullopt;
    return text->bytes;
  }
};

TEST_F(CodingContent, EveryBlockMapIsSolvedByItsProgram) {
  // Keyed by exercise and stage. A program must use only blocks its map offers and fit into its
  // slots; both are checked before it is played.
  const std::map<std::pair<int, int>, BlockProgram> solutions = {
      {{101, 0}, {right, right}},
      {{101, 1}, {right, obtain, down, right}},
      {{101, 2}, {down, right, right, up}},
      {{102, 0}, {down, obtain, right, up, obtain, down, right}},
      {{102, 1}, {right, obtain, down, right}},
      {{102, 2}, {down, down, obtain, right, up, up, right, obtain, left, down, down, right}},
  };
  for (const auto& [stage, solution] : solutions) {
    const std::string path = MapPath(stage.first, stage.second);
    const std::optional<BlockMapData> map = ReadBlockMap(path, MapText(stage.first, stage.second));
    if (!map) FAIL() << path;
    ASSERT_LE(solution.size(), static_cast<size_t>(map->emptyCount)) << path;
    for (roboDirection block : solution) {
      EXPECT_TRUE(std::ranges::count(map->strBlockList, EnumName(block))) << path;
    }
    BlockProgram program = solution;
    // Fills the unused slots with blanks, as on a board the player has not filled. A blank ends a
    // run in failure, so the solution must reach END with its own blocks.
    program.resize(map->emptyCount, none);
    BlockRun run(*map, program);
    RunStep step = run.Next();
    while (!run.IsOver()) step = run.Next();
    EXPECT_EQ(step.kind, RunStep::Kind::Success) << path << ": " << step.causeFail;
  }
  // The stages before this one were loaded from the same bundles, so nothing coming back here
  // means that the map is absent, not that the bundle failed to open.
  for (int exercise : {101, 102}) EXPECT_FALSE(MapText(exercise, kStages)) << exercise;
}

TEST_F(CodingContent, EveryStartOfADragMapLeadsToEnd) {
  for (int exercise : {201, 202}) {
    for (int stage = 0; stage < kStages; ++stage) {
      const std::string path = MapPath(exercise, stage);
      const std::optional<DragMapData> map = ReadDragMap(path, MapText(exercise, stage));
      if (!map) FAIL() << path;
      EXPECT_GE(map->roboColors.size(), 2u) << path;
      map->mapData.ForEach([&](GridCell cell, int value) {
        if (value != TileType::START) return;
        DragRoute route(map->mapData, cell);
        DragStep step = route.Next();
        // The first step was taken above, so at most 41 are made. Only the last one is kept,
        // because it tells how the route ended.
        for (int walked = 0; !route.IsOver() && walked < kLongestRoute; ++walked) {
          step = route.Next();
        }
        EXPECT_EQ(step.kind, DragStep::Kind::ReachedEnd)
            << path << " from " << cell.x << ", " << cell.y;
      });
    }
    EXPECT_FALSE(MapText(exercise, kStages)) << exercise;
  }
}

}  // namespace
}  // namespace tesslo
