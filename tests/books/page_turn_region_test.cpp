/*
 * Checks how PageTurnRegion turns touches or mouse samples, one frame at a time, into Begin, Drag
 * and End events for turning a page. IsTurningSwipe judges a single movement by direction,
 * steepness and speed in inches a second. The region keeps state between steps, such as which
 * pointer drags and where it was last seen, so the order of the steps in a test matters.
 */
#include "books/page_turn_region.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = RegionEvent::Kind;
using Phase = RegionTouch::Phase;

constexpr float kFrame = 1.0f / 60;
/// At 96 dots per inch, 3 pixels a frame are 1.875 inches a second.
constexpr Vec2 kFastLeft{-3, 0};

/// The right half of a 1280 wide screen.
bool InRightHalf(Vec2 point) { return point.x >= 640; }

RegionTouch Touch(int finger, Phase phase, Vec2 position, Vec2 movement = Vec2(0)) {
  return {finger, phase, position, movement, kFrame};
}

class PageTurnRegionTest : public testing::Test {
 protected:
  // Hands over one frame's complete list of touches; a finger left out of it counts as gone. The
  // events are collected afresh on each call, so a test sees only what that frame caused.
  std::vector<RegionEvent> Step(std::vector<RegionTouch> touches) {
    std::vector<RegionEvent> events;
    region.TouchStep(touches, InRightHalf, events);
    return events;
  }

  PageTurnRegion region{PageSide::Right, kDefaultDragThreshold, 0};
};

TEST(PageTurnSwipe, OnlyAFastEnoughSwipeTowardsTheOtherHalfTurns) {
  const auto turns = [](PageSide side, Vec2 movement, SpeedTest test = SpeedTest::Faster) {
    return IsTurningSwipe(side, movement, kFrame, 96, 1, test);
  };
  EXPECT_TRUE(turns(PageSide::Right, kFastLeft));
  EXPECT_TRUE(turns(PageSide::Left, -kFastLeft));
  EXPECT_FALSE(turns(PageSide::Right, -kFastLeft)) << "against the turning direction";
  EXPECT_FALSE(turns(PageSide::Right, {-3, 5})) << "too steep";
  EXPECT_FALSE(turns(PageSide::Right, {-1, 0})) << "0.625 inches a second";
  // Exactly one inch a second: enough for the mouse, not for a finger.
  EXPECT_FALSE(IsTurningSwipe(PageSide::Right, {-96, 0}, 1, 96, 1, SpeedTest::Faster));
  // 96 pixels in one second at 96 dots per inch are exactly the threshold of 1, which AtLeast
  // accepts and Faster does not.
  EXPECT_TRUE(IsTurningSwipe(PageSide::Right, {-96, 0}, 1, 96, 1, SpeedTest::AtLeast));
  // No time has passed, so there is no speed to speak of and the swipe is refused.
  EXPECT_FALSE(IsTurningSwipe(PageSide::Right, kFastLeft, 0, 96, 1, SpeedTest::Faster));
  EXPECT_FALSE(turns(PageSide::Right, Vec2(0)));
  // A density of 0 is replaced by 96; a real one is kept.
  EXPECT_EQ(ScreenDpiOr96(0), 96);
  EXPECT_EQ(ScreenDpiOr96(300), 300);
}

TEST_F(PageTurnRegionTest, ADragBeginsWhereTheFingerCrossesTheSpeedAndEndsWhenItLifts) {
  EXPECT_THAT(Step({Touch(3, Phase::Began, {1000, 300})}), IsEmpty());
  // One pixel a frame is 60 / 96 = 0.625 inches a second, below the threshold. The nine pixels of
  // the next step are 5.625, and Begin carries the place reached then, not the place first
  // touched.
  EXPECT_THAT(Step({Touch(3, Phase::Moved, {999, 300}, {-1, 0})}), IsEmpty()) << "too slow";
  EXPECT_THAT(Step({Touch(3, Phase::Moved, {990, 300}, {-9, 0})}),
              ElementsAre(RegionEvent{Kind::Begin, {990, 300}}));
  // A finger that rests keeps its drag alive but gives no event.
  EXPECT_THAT(Step({Touch(3, Phase::Stationary, {990, 300})}), IsEmpty());
  EXPECT_THAT(Step({Touch(3, Phase::Moved, {700, 320}, {-290, 20})}),
              ElementsAre(RegionEvent{Kind::Drag, {700, 320}}));
  EXPECT_THAT(Step({Touch(3, Phase::Ended, {650, 320})}),
              ElementsAre(RegionEvent{Kind::End, {650, 320}}));
  EXPECT_FALSE(region.IsDragging());
}

TEST_F(PageTurnRegionTest, OnlyTheFingerThatStartedTheDragMovesThePage) {
  Step({Touch(1, Phase::Began, {1000, 300})});
  Step({Touch(1, Phase::Moved, {990, 300}, {-10, 0})});
  // The second finger lies inside the region and even comes first in the list, yet neither its
  // arrival nor its lifting below touches the drag of finger 1.
  EXPECT_THAT(Step({Touch(2, Phase::Began, {800, 100}), Touch(1, Phase::Stationary, {990, 300})}),
              IsEmpty());
  EXPECT_THAT(Step({Touch(2, Phase::Ended, {700, 100}), Touch(1, Phase::Stationary, {990, 300})}),
              IsEmpty());
  EXPECT_TRUE(region.IsDragging());
  // The dragging finger vanishes from the list: the drag ends where it was last seen.
  EXPECT_THAT(Step({Touch(2, Phase::Began, {700, 100})}),
              ElementsAre(RegionEvent{Kind::End, {990, 300}}));
}

TEST_F(PageTurnRegionTest, ATouchThatBeganOutsideNeverTurnsAndIndirectOnesAreIgnored) {
  // What counts is where the touch began: 300 is left of the half at 640, so the fast move that
  // later arrives inside starts nothing.
  Step({Touch(1, Phase::Began, {300, 300})});
  EXPECT_THAT(Step({Touch(1, Phase::Moved, {900, 300}, {-30, 0})}), IsEmpty());
  RegionTouch pad = Touch(4, Phase::Began, {1000, 300});
  pad.isIndirect = true;
  Step({pad});
  // The same touch from a direct finger would start a drag here: it began inside and moves fast
  // enough to the left.
  pad.phase = Phase::Moved;
  pad.movement = {-30, 0};
  EXPECT_THAT(Step({pad}), IsEmpty());
}

TEST_F(PageTurnRegionTest, TheMouseDragsWhileItsButtonIsHeld) {
  std::vector<RegionEvent> events;
  // The arguments are the position, the time in seconds, whether the button is held and whether it
  // went down in this frame. Movement is not passed in, so speed comes from successive samples.
  region.MouseStep({1000, 300}, 1.0f, true, true, InRightHalf, events);
  region.MouseStep({990, 300}, 1.0f + kFrame, true, false, InRightHalf, events);
  region.MouseStep({900, 310}, 1.0f + 2 * kFrame, true, false, InRightHalf, events);
  // The pointer has not moved since the last sample, so this step adds no Drag, as the list below
  // shows.
  region.MouseStep({900, 310}, 1.0f + 3 * kFrame, true, false, InRightHalf, events);
  region.MouseStep({880, 310}, 1.0f + 4 * kFrame, false, false, InRightHalf, events);
  EXPECT_THAT(events,
              ElementsAre(RegionEvent{Kind::Begin, {990, 300}}, RegionEvent{Kind::Drag, {900, 310}},
                          RegionEvent{Kind::End, {880, 310}}));
}

TEST_F(PageTurnRegionTest, AMousePressWhereThePointerJumpedIsATapNotASwipe) {
  std::vector<RegionEvent> events;
  // With the button up this only records a position. Measured from it, the press that follows
  // would be 300 * 60 / 96 = 187.5 inches a second, so the frame of the press must not be judged
  // as a swipe.
  region.MouseStep({1200, 300}, 1.0f, false, false, InRightHalf, events);
  // Pressed 300 pixels to the left within one frame, and held still.
  region.MouseStep({900, 300}, 1.0f + kFrame, true, true, InRightHalf, events);
  region.MouseStep({900, 300}, 1.0f + 2 * kFrame, true, false, InRightHalf, events);
  region.MouseStep({900, 300}, 1.0f + 3 * kFrame, false, false, InRightHalf, events);
  EXPECT_THAT(events, IsEmpty());
  // Once held, a fast move turns as before.
  region.MouseStep({900, 300}, 1.0f + 4 * kFrame, true, true, InRightHalf, events);
  // Now both samples are from the held button, and three pixels in one frame are enough.
  region.MouseStep(Vec2{900, 300} + kFastLeft, 1.0f + 5 * kFrame, true, false, InRightHalf, events);
  EXPECT_THAT(events, ElementsAre(RegionEvent{Kind::Begin, Vec2{900, 300} + kFastLeft}));
}

}  // namespace
}  // namespace tesslo
