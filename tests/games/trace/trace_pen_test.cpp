/*
 * Drives the pen with single touches and checks what each one changes. In guided mode the arrow
 * slides along the segments between the markers; in free mode the finger draws as it likes and the
 * ink is cut back when it strays. A stroke must be set up before the pen follows a press, and
 * finishing it hands its ink to the done points. The idle hint, the demonstration and the ink
 * segments are checked by themselves at the end.
 */
#include "games/trace/trace_pen.h"

#include <gmock/gmock.h>

#include "tests/games/trace/trace_hand.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Three markers 100 apart along x, then one 100 up.
const std::vector<Vec2> kStroke = {{0, 0}, {100, 0}, {200, 0}, {200, 100}};

TEST(TracePenGuided, MovesOnlyForwardAlongTheSegmentAndStopsAtTheNextMarker) {
  TracePen pen;
  StartStroke(pen, kStroke);
  EXPECT_THAT(pen.PointerDown({85, 0}).passed, IsEmpty()) << "80 or more from the arrow";
  EXPECT_FALSE(pen.isClick);

  pen.PointerDown({5, 3});
  EXPECT_TRUE(pen.isClick);
  EXPECT_EQ(pen.position, Vec2(5, 0)) << "the finger's projection";
  pen.Drag({40, -20});
  EXPECT_EQ(pen.position, Vec2(40, 0));
  pen.Drag({20, 0});
  EXPECT_EQ(pen.position, Vec2(40, 0)) << "never back";
  EXPECT_EQ(pen.forwardDistance, 40);

  // The finger is about 70 from the arrow, still within reach. Its projection at 110 is cut to the
  // marker at 100, and the distance starts again from 0 for the new segment.
  const PenOutcome past = pen.Drag({110, 5});
  EXPECT_EQ(pen.position, Vec2(100, 0)) << "never beyond the next marker";
  EXPECT_THAT(past.passed, ElementsAre(0));
  EXPECT_EQ(pen.step, 1);
  EXPECT_EQ(pen.forwardDistance, 0);

  pen.Drag({181, 0});
  EXPECT_FALSE(pen.isClick) << "the finger has left the arrow by 80";
  EXPECT_EQ(pen.position, Vec2(100, 0));
  pen.Drag({150, 0});
  EXPECT_EQ(pen.position, Vec2(100, 0)) << "no touch is followed";
}

TEST(TracePenGuided, AFingerRestingExactlyOnAMiddleMarkerStillGoesOn) {
  TracePen pen;
  StartStroke(pen, kStroke);
  pen.PointerDown({0, 0});
  // Steps of 20 are exact in a float, so the last touch falls on the marker itself and not just
  // beside it.
  for (float x = 20; x <= 100; x += 20) pen.Drag({x, 0});
  EXPECT_EQ(pen.step, 1) << "at exactly the marker";
  pen.Drag({100, 0});
  pen.Drag({170, 0});
  EXPECT_EQ(pen.position, Vec2(170, 0));
}

TEST(TracePenGuided, AFingerThatTurnsASharpCornerTakesTheArrowRoundIt) {
  // The second segment runs back over the first, so a finger that has turned the corner projects
  // behind the arrow on the old segment. Moving only forward would leave the arrow stuck there.
  const std::vector<Vec2> hook = {{0, 0}, {100, 0}, {20, 60}, {-60, 120}};
  TracePen pen;
  StartStroke(pen, hook);
  pen.PointerDown({0, 0});
  for (float x = 15; x <= 75; x += 15) pen.Drag({x, 0});
  EXPECT_EQ(pen.step, 0) << "not before the corner";
  pen.Drag({97, 0});
  EXPECT_EQ(pen.step, 0);
  // This place is 8 units along the second segment: 6.4 back and 4.8 up from the corner.
  EXPECT_THAT(pen.Drag({93.6f, 4.8f}).passed, ElementsAre(0)) << "on the way back from it";
  EXPECT_EQ(pen.position, Vec2(100, 0));
  pen.Drag({60, 30});
  EXPECT_EQ(pen.position, Vec2(60, 30));
}

TEST(TracePenGuided, TheLastSegmentEndsAtSeventyPercentWithTheNextTouch) {
  TracePen pen;
  StartStroke(pen, kStroke);
  pen.PointerDown({0, 0});
  for (float x = 20; x <= 200; x += 20) pen.Drag({x, 0});
  ASSERT_EQ(pen.step, 2);
  // The last segment is 100 long, so 60 is short of the mark and 71 is past it.
  pen.Drag({200, 60});
  EXPECT_EQ(pen.step, 2);
  EXPECT_THAT(pen.Drag({200, 71}).passed, ElementsAre(2));
  EXPECT_EQ(pen.step, 3);
  // The touch after the mark ends the stroke and takes the arrow the rest of the way to the last
  // marker.
  const PenOutcome end = pen.Drag({200, 72});
  EXPECT_TRUE(end.strokeDone);
  EXPECT_THAT(end.passed, ElementsAre(3));
  EXPECT_EQ(pen.position, Vec2(200, 100));
  EXPECT_EQ(pen.state, -1);
  EXPECT_FALSE(pen.isClick);
  EXPECT_THAT(pen.ink.points, IsEmpty());
  ASSERT_FALSE(pen.ink.donePoints.empty());
  EXPECT_EQ(pen.ink.donePoints.back().start, Vec2(200, 100)) << "the ink is drawn to the end";
  EXPECT_FALSE(pen.PointerDown({200, 100}).strokeDone) << "the next stroke is not set yet";
}

TEST(TracePenGuided, AStrokeOfOneMarkerEndsWithTheFirstTouch) {
  TracePen pen;
  StartStroke(pen, {{30, 30}});
  // The press is about 22 from the marker, near enough to count, and no drag is needed.
  EXPECT_TRUE(pen.PointerDown({50, 40}).strokeDone);
}

TEST(TracePenFree, StrayingOrScribblingErasesTheInkBackToTheLastMarker) {
  TracePen pen;
  pen.ModeChange(1);
  EXPECT_EQ(pen.ink.pointWidth, TraceInk::kNarrowPen);
  StartStroke(pen, kStroke);
  pen.PointerDown({0, 0});
  for (float x = 10; x <= 100; x += 10) pen.Drag({x, 0});
  ASSERT_EQ(pen.step, 2) << "marker 1 is reached 40 before it";
  // This is an index, so cutting back to it leaves one point more than its value.
  const int kept = pen.ink.lastPoint;
  // Marker 2 is 100 to the side, so the distance passes 220 at y = 200, where it is about 224. The
  // path since marker 1 is then some 240 long, at most 12 segments, so the limit of 14 is not what
  // stops the pen.
  for (float y = 10; pen.isClick && y <= 300; y += 10) pen.Drag({100, y});
  EXPECT_FALSE(pen.isClick) << "more than 220 from marker 2";
  EXPECT_EQ(pen.ink.PointCount(), kept + 1);
  EXPECT_EQ(pen.position, pen.ink.PointLast()->start) << "back at the end of the ink";

  pen.PointerUp();
  pen.PointerDown(pen.position);
  ASSERT_TRUE(pen.isClick);
  // The finger jumps 25 to and fro, enough to begin a segment each time. It stays about 76 and 54
  // from marker 2, too far to reach it and too near to count as straying, so only the number of
  // segments can end the touch.
  for (int i = 0; pen.isClick && i < 40; ++i) pen.Drag({130 + 25.0f * (i % 2), 30});
  EXPECT_FALSE(pen.isClick) << "14 segments without reaching marker 2, though near it";
  EXPECT_EQ(pen.ink.PointCount(), kept + 1);
}

TEST(TracePenFree, ReachingEveryMarkerInTurnFinishesTheStrokeAndTheNextStartsAfresh) {
  TracePen pen;
  pen.ModeChange(1);
  StartStroke(pen, kStroke);
  EXPECT_TRUE(TraceStroke(pen, kStroke, 10));
  EXPECT_FALSE(pen.ink.donePoints.empty());
  EXPECT_EQ(pen.ink.PointCount(), 0);

  // Before the new stroke's first marker is reached, a miss erases back to its own first ink.
  const std::vector<Vec2> next = {{0, 300}, {0, 400}};
  StartStroke(pen, next);
  // The press is 50 from the first marker, outside the 40 that reach it, and the drag to 600 is
  // then 300 away.
  pen.PointerDown({0, 350});
  pen.Drag({0, 600});
  EXPECT_FALSE(pen.isClick);
  EXPECT_EQ(pen.ink.PointCount(), 1);
  EXPECT_TRUE(TraceStroke(pen, next, 10));
}

TEST(TracePen, TheIdleHintComesFiveSecondsAfterTheFingerLetsGo) {
  TracePen pen;
  StartStroke(pen, kStroke);
  pen.PointerDown({0, 0});
  EXPECT_FALSE(pen.TickIdle(10)) << "not while a touch is followed";
  pen.PointerUp();
  EXPECT_FALSE(pen.TickIdle(4.9f));
  // The two ticks add up to 5.1 seconds.
  EXPECT_TRUE(pen.TickIdle(0.2f));
  EXPECT_FALSE(pen.TickIdle(10)) << "the hint stops the count until it is set again";
  EXPECT_EQ(pen.timer, 0);
}

TEST(TracePen, TheDemonstrationGlidesAlongTheMarkersAndRestsOnTheLast) {
  const std::vector<Vec2> markers = {{0, 0}, {30, 0}, {30, 60}};
  EXPECT_EQ(TutorialPosition(markers, 0), Vec2(0, 0));
  // A segment takes 0.3 seconds whatever its length: 0.15 is halfway along the 30 units and 0.45
  // halfway along the 60. The rest on the last marker runs from 0.6 to about 0.9, after which
  // there is no place.
  EXPECT_EQ(TutorialPosition(markers, 0.15f), Vec2(15, 0));
  const std::optional<Vec2> between = TutorialPosition(markers, 0.45f);
  if (!between) FAIL() << "no place between the markers";
  EXPECT_EQ(between->x, 30);
  EXPECT_NEAR(between->y, 30, 1e-3);
  EXPECT_EQ(TutorialPosition(markers, 0.75f), Vec2(30, 60));
  EXPECT_EQ(TutorialPosition(markers, 0.91f), std::nullopt);
}

TEST(TraceInk, SegmentsBeginEveryTwentyUnitsAndCoverThePathWithRoundEnds) {
  TraceInk ink;
  ink.Initialize();
  ink.MovePoint({0, 0}, false);
  // Only 15 from the start of the segment, so it moves that segment's end and begins no new one.
  ink.MovePoint({15, 0}, false);
  EXPECT_EQ(ink.PointCount(), 1);
  ink.MovePoint({0, 80}, false);
  ASSERT_EQ(ink.PointCount(), 2);
  const InkShape shape = ShapeOf(ink.points[0]);
  // The length of 80 gets the pen's width of 125 added for the round ends. The pivot sits 62 in,
  // half that width rounded down, which puts the turning point at the segment's start.
  EXPECT_EQ(shape.size, Vec2(205, 125));
  EXPECT_FLOAT_EQ(shape.pivot.x, 62.0f / 205);
  EXPECT_FLOAT_EQ(shape.rotation, 90);
  EXPECT_EQ(ShapeOf(ink.points[1]).size, Vec2(125, 125)) << "a new one is a dot";
  EXPECT_NE(ink.points[0].id, ink.points[1].id);

  ink.SaveLastPoint();
  ink.MovePoint({0, 120}, false);
  ink.MovePoint({0, 160}, false);
  // The two moves after the save are 40 apart and each began a segment; both go, and the two saved
  // ones stay.
  ink.DeleteToLastPoint();
  EXPECT_EQ(ink.PointCount(), 2);
  ink.CleanList();
  ink.CleanPoint();
  EXPECT_EQ(ink.donePoints.size(), 2u);
  // A mode without a pen of its own falls back to the broad one.
  ink.SetMode(7);
  EXPECT_EQ(ink.pointWidth, TraceInk::kBroadPen);
}

}  // namespace
}  // namespace tesslo
