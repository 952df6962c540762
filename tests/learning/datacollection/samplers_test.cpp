/*
 * Checks two samplers: PlayTimeCollector, which turns played spans into a share of a length, and
 * LineDataCollection, which records the pointer's place on a canvas as formatted text.
 */
#include "engine/input/input_feed.h"
#include "engine/scene/screen.h"
#include "learning/datacollection/line_data_collection.h"
#include "learning/datacollection/play_time_collector.h"
#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

using Samplers = EngineTest;

TEST_F(Samplers, PlayTimeCountsEachWholeSecondOnce) {
  // Overlaps count once: 0 to 10.4 and 5 to 20 give 20 seconds of 40, so 0.5. Partial seconds at
  // the ends are left out, so 3.5 to 6.5 gives 2. The share is cut to four decimals, not rounded,
  // hence 0.6666 for two thirds.
  const struct {
    std::vector<std::pair<double, double>> played;
    double length;
    double share;
  } cases[] = {
      {{{0, 10.4}, {5, 20}}, 40, 0.5},
      {{{3.5, 6.5}}, 4, 0.5},
      {{{0, 2}}, 3, 0.6666},
      {{{0, 7}}, 10, 0.7},
      {{{5, 2}}, 10, 0},
      {{}, 10, 0},
      {{{0, 1}}, 0.4, 0},
      {{{0, 1}}, -3, 0},
  };
  for (const auto& [played, length, share] : cases) {
    PlayTimeCollector collector;
    for (const auto& [start, end] : played) {
      collector.StartCollection(start);
      collector.EndOfCollection(end);
      collector.GetPlayingPercentage(length);
    }
    collector.EndOfCollection(100);
    EXPECT_EQ(collector.GetPlayingPercentage(length), share) << testing::PrintToString(played);
  }

  PlayTimeCollector collector;
  Step(1);
  collector.StartTotalTimer();
  Step(2);
  EXPECT_NEAR(collector.GetTotalTime(), 2000, 0.01);
}

TEST_F(Samplers, ALineIsSampledFiveTimesASecondFromItsLastStart) {
  // The canvas is 4 times as wide and twice as high as the screen. The middle is taken in whole
  // pixels, 641 / 2 = 320, so x 0 becomes -320 * 4 = -1280, and y 200.25 becomes 20.25 * 2 = 40.5.
  Screen::Resize(641, 360);
  Object& canvas = Object::Create("Canvas");
  canvas.SetSize({2564, 720});
  auto& sampler = canvas.Add<LineDataCollection>();
  sampler.canvasRect = canvas;

  InputFeed::MouseMove({320, 180});
  sampler.StartDataCollection();
  Step(0.1);
  // The second start throws away the first run. It samples at once, then after 0.2 and 0.4
  // seconds, which makes three. Reading the line ends the sampling, so a further second adds
  // nothing.
  sampler.StartDataCollection();
  InputFeed::MouseMove({0, 200.25f});
  Step(0.5);

  const PosData left{"-1,280.00", "40.50"};
  const std::vector<PosData> line{{"0.00", "0.00"}, left, left};
  EXPECT_EQ(sampler.GetLineData(), line);
  Step(1);
  EXPECT_EQ(sampler.GetLineData(), line);
}

TEST_F(Samplers, CoordinatesHaveTwoDecimalsAndGroupsOfThree) {
  // The tie at 0.125 goes to the even digit, a value that rounds to zero loses its minus sign, and
  // rounding comes before grouping, so 999.999 becomes 1,000.00.
  const std::pair<float, std::string> cases[] = {
      {1234.5f, "1,234.50"}, {-123456, "-123,456.00"}, {999.999f, "1,000.00"},
      {0.125f, "0.12"},      {-0.001f, "0.00"},        {1234567, "1,234,567.00"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(LineDataCollection::GetDecimalPoint(value), text);
  }
}

}  // namespace
}  // namespace tesslo
