/*
 * Checks the way from a painted texture to the markers of a letter. Green names a pixel's stroke
 * and blue its place in that stroke; the reader gathers them into a grid or says what is wrong
 * with the texture. The grid is then turned into markers placed about a given middle, each with a
 * look from a draw function. Small painted textures give exact cases, and random ones check that
 * an accepted grid has no empty stroke.
 */
#include "games/trace/point_texture.h"

#include <gmock/gmock.h>

#include <random>

#include "games/trace/trace_markers.h"
#include "tests/games/trace/trace_hand.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(TracePointTexture, ReadsStrokesByGreenAndOrdersByBlueFromTheLowerLeft) {
  PaintedTexture texture(60, 50);
  texture.Paint(3, 40, 0, 0);
  texture.Paint(20, 40, 0, 1);
  texture.Paint(30, 2, 0, 2);
  // Stroke 0 has orders 0, 1, 2 and 4. Without a 3 it ends at order 2, so this pixel does not show
  // up in the stroke.
  texture.Paint(44, 9, 0, 4);  // after a gap: ignored
  texture.Paint(10, 40, 1, 3);
  texture.Paint(12, 5, 1, 3);  // read last, so it wins
  for (uint8_t order = 0; order < 3; ++order) texture.Paint(50 + order, 1, 1, order);
  texture.Paint(7, 7, 255, 3, 0);  // green 255 is no point, whatever else it holds

  const PointTextureReading reading = ReadPointTexture(texture.Pixels());
  ASSERT_EQ(reading.problem, "");
  EXPECT_EQ(reading.grid.indexMax, 1);
  EXPECT_THAT(reading.grid.Stroke(0), ElementsAre(Vec2(3, 40), Vec2(20, 40), Vec2(30, 2)));
  EXPECT_THAT(reading.grid.Stroke(1),
              ElementsAre(Vec2(50, 1), Vec2(51, 1), Vec2(52, 1), Vec2(12, 5)));
  EXPECT_TRUE(reading.grid.Stroke(2).empty());

  int draws = 0;
  // The first draw gives 1. The middle marker gets it, which shows that the ends take their look
  // without a draw.
  const auto draw = [&](int, int) { return ++draws % 2; };
  const TraceMarkers markers = CreatePoint(reading.grid, 30, 25, draw);
  ASSERT_EQ(markers.pointDic[0].size(), 3u);
  EXPECT_EQ(markers.pointDic[0][2].look, kEndLook) << "the last before the gap";
  EXPECT_EQ(markers.pointDic[0][1].look, 1);
  // The middle is taken off the pixel's place: (3, 40) less (30, 25) is (-27, 15).
  EXPECT_EQ(markers.pointDic[0][0].position, Vec2(-27, 15));
}

TEST(TracePointTexture, ATextureThatCannotBeTracedSaysWhy) {
  // The two paints that assign a new texture drop the valid point painted in the loop; the others
  // add their fault beside it. A first point on the corner pixel (0, 0) counts as missing.
  const struct {
    std::function<void(PaintedTexture&)> paint;
    const char* problem;
  } cases[] = {
      {[](auto& t) { t.Paint(4, 4, 5, 0); },
       "the pixel at (4, 4) names stroke 5, but a letter has strokes 0 to 4"},
      {[](auto& t) { t.Paint(4, 4, 254, 0); }, "names stroke 254"},
      {[](auto& t) { t.Paint(4, 4, 0, 20); },
       "the pixel at (4, 4) names point 20, but a stroke has points 0 to 19"},
      {[](auto& t) { t.Paint(4, 4, 2, 0), t.Paint(5, 5, 1, 1); },
       "stroke 1 of 3 has no first point"},
      {[](auto& t) { t = PaintedTexture(8, 8), t.Paint(0, 0, 0, 0); },
       "stroke 0 of 1 has no first point, or has it at (0, 0)"},
      {[](auto& t) { t = PaintedTexture(8, 8); }, "it holds no stroke point"},
  };
  for (const auto& broken : cases) {
    PaintedTexture texture(8, 8);
    texture.Paint(1, 1, 0, 0);
    broken.paint(texture);
    EXPECT_THAT(ReadPointTexture(texture.Pixels()).problem, HasSubstr(broken.problem));
  }
  const std::vector<uint8_t> bytes(10);
  // Two by two pixels of four bytes need 16 bytes.
  EXPECT_EQ(ReadPointTexture({2, 2, bytes}).problem, "its 10 bytes are no 2 by 2 pixels");
}

TEST(TracePointTexture, WhateverATextureHoldsEveryStrokeItAcceptsCanBeTraced) {
  std::mt19937 chance(7);
  std::vector<uint8_t> greens = {0, 1, 2, 0, 1, 0, 5, 254};
  // Sixteen of the 24 entries are blank pixels, so that enough textures stay free of the bad
  // strokes 5 and 254 to be accepted.
  greens.resize(24, 255);
  const uint8_t blues[] = {0, 0, 0, 1, 2, 3, 20};
  int accepted = 0;
  for (int round = 0; round < 1000; ++round) {
    PaintedTexture texture(1 + int(chance() % 6), 1 + int(chance() % 6));
    for (uint8_t& byte : texture.rgba) byte = uint8_t(chance());
    // Starts at the green byte of the first pixel and steps by a whole pixel; the byte after it is
    // blue.
    for (size_t pixel = 1; pixel < texture.rgba.size(); pixel += 4) {
      texture.rgba[pixel] = greens[chance() % greens.size()];
      texture.rgba[pixel + 1] = blues[chance() % std::size(blues)];
    }
    const PointTextureReading reading = ReadPointTexture(texture.Pixels());
    if (!reading.problem.empty()) continue;
    ++accepted;
    for (int stroke = 0; stroke <= reading.grid.indexMax; ++stroke) {
      EXPECT_FALSE(reading.grid.Stroke(stroke).empty()) << round;
    }
  }
  // Without this the test would also pass if the reader refused everything.
  EXPECT_GT(accepted, 30);
}

TEST(TracePointTexture, MarkersStandAboutTheMiddleAndNeighboursNeverLookAlike) {
  PaintedTexture texture(200, 100);
  for (uint8_t order = 0; order < 5; ++order) texture.Paint(10 + 20 * order, 90, 0, order);
  texture.Paint(100, 50, 1, 0);
  const TracePointGrid grid = ReadPointTexture(texture.Pixels()).grid;

  // The first middle marker takes 2. The second refuses 2 twice and takes 0, and the third refuses
  // 0 and takes 3. That uses up the queue, so one draw more would read from an empty list.
  std::vector<int> draws = {2, 2, 2, 0, 0, 3};
  const auto draw = [&](int min, int max) {
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, kMiddleLooks);
    const int look = draws.front();
    draws.erase(draws.begin());
    return look;
  };
  const TraceMarkers markers = CreatePoint(grid, 100, 50, draw);
  std::vector<int> looks;
  for (const TraceMarker& marker : markers.pointDic[0]) looks.push_back(marker.look);
  EXPECT_THAT(looks, ElementsAre(kEndLook, 2, 0, 3, kEndLook))
      << "a look is drawn until it differs";
  EXPECT_EQ(markers.rnadCheck, 3);
  EXPECT_EQ(markers.pointDic[0][1].position, Vec2(-70, 40));

  ASSERT_EQ(markers.pointDic[1].size(), 1u);
  EXPECT_EQ(markers.pointDic[1][0].look, kEndLook) << "a single point is a stroke's end";
  // A start at (0, 0) is a real place, the middle of the texture; only a stroke without markers
  // answers with nothing.
  EXPECT_EQ(markers.GetStartPosition(1), Vec2(0, 0));
  EXPECT_EQ(markers.GetStartPosition(2), std::nullopt);
}

TEST(TracePointTexture, AStrokeShownTwiceInARowSoundsOnce) {
  TraceMarkers markers;
  std::vector<bool> sounded;
  // Only the last stroke is remembered, so stroke 0 sounds again once stroke 1 has come between.
  for (const int stroke : {0, 0, 1, 0}) sounded.push_back(markers.TakeAppearanceSound(stroke));
  EXPECT_THAT(sounded, ElementsAre(true, false, true, true));
}

}  // namespace
}  // namespace tesslo
