// Maps written by nobody: whatever a file holds, the parser either refuses it with a MapError or
// gives a board on which every run and every route stays inside the grid.
#include <gmock/gmock.h>

#include <random>

#include "games/coding/block_run.h"
#include "games/coding/drag_route.h"
#include "tests/support/log_capture.h"

namespace tesslo {
namespace {

constexpr int kMaps = 3000;
constexpr int kLongestRun = 200;

// Makes map texts and programs from one seeded generator. Every call advances it, so adding,
// removing or reordering calls changes all the maps that follow.
class RandomMaps {
 public:
  explicit RandomMaps(unsigned seed) : random_(seed) {}

  std::string Grid() {
    const int rows = Below(6) + 1;
    const int columns = Below(7) + 1;
    std::string text;
    for (int y = 0; y < rows; ++y) {
      // About one row in eight gets its own length, from no cells to one more than the others:
      // with three columns, 0 to 4. This produces ragged grids for the parser to deal with.
      const int cells = Below(8) == 0 ? Below(columns + 2) : columns;
      for (int x = 0; x < cells; ++x) {
        text += (x ? "|" : "") + std::to_string(kValues[Below(std::size(kValues))]);
      }
      text += kEnds[Below(std::size(kEnds))];
    }
    return text;
  }

  // Cuts about one text in twenty at a random place, which can fall inside the header or leave
  // nothing at all.
  std::string Maybe(const std::string& text) {
    return Below(20) == 0 ? text.substr(0, Below(text.size() + 1)) : text;
  }

  BlockProgram Program() {
    BlockProgram program(Below(12) + 1);
    for (roboDirection& block : program) block = static_cast<roboDirection>(Below(6));
    return program;
  }

  // Gives 0 to count - 1, so count must be at least 1; with 0 the upper bound would lie below the
  // lower one, which the distribution does not allow.
  int Below(size_t count) {
    return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_);
  }

 private:
  // Values listed twice are drawn twice as often: -1 and 0 each come up in 2 of 18 draws.
  static constexpr int kValues[] = {-1, -1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 18, 20, 31, 40};
  static constexpr const char* kEnds[] = {"\n", "\r\n", "\r", "\n\n"};

  std::mt19937 random_;
};

TEST(CodingRandomMaps, EveryMapIsRefusedOrPlaysInsideItsGrid) {
  RandomMaps maps(7);
  int played = 0;
  int refused = 0;
  for (int i = 0; i < kMaps; ++i) {
    const std::string block = maps.Maybe("0|0|0.5\nBlue\n31\nright|down|up|left|obtain\n" +
                                         std::to_string(maps.Below(14) - 1) + "\n" + maps.Grid());
    try {
      const BlockMapData map = ParseBlockMap(block);
      BlockRun run(map, maps.Program());
      // The cap keeps the test finite on a board where a run goes on and on; being cut off still
      // counts as played.
      for (int step = 0; step < kLongestRun && !run.IsOver(); ++step) {
        ASSERT_TRUE(map.mapData.Contains(run.Next().to)) << block;
      }
      ++played;
    } catch (const MapError&) {
      // Only MapError counts as a refusal. Any other exception leaves the test and fails it.
      ++refused;
    }

    const std::string drag = maps.Maybe("0|0|0.5\n1|2|3\nBlue|Red\n" + maps.Grid());
    try {
      const DragMapData map = ParseDragMap(drag);
      // Routes that end on a tile without a way on log an error, which is expected on random
      // boards and is caught here.
      LogCapture log;
      map.mapData.ForEach([&](GridCell cell, int value) {
        if (value != TileType::START) return;
        DragRoute route(map.mapData, cell);
        for (int step = 0; step < kLongestRun && !route.IsOver(); ++step) {
          // A failure here leaves only the lambda, so the other STARTs are still followed and the
          // map is still counted.
          ASSERT_TRUE(map.mapData.Contains(route.Next().to)) << drag;
        }
      });
      ++played;
    } catch (const MapError&) {
      ++refused;
    }
  }
  // Of the two maps a round, enough are boards for the rules to be put to the test.
  EXPECT_GT(played, kMaps / 4);
  EXPECT_EQ(played + refused, 2 * kMaps) << "a map is either refused or played";
}

}  // namespace
}  // namespace tesslo
