/*
 * Pins down the flat geometry of a curling page, in book coordinates where the spine is x = 0 and
 * the bottom edge y = -240. BookRect gives the measures, KeepCornerOnPage limits where a held
 * corner may go, and FoldFor derives the fold from that corner. ReleaseCompletesTurn and
 * AutoTurnAt cover how a turn ends, by letting go or by the clock. The functions work from their
 * arguments alone, so the tests need no scene.
 */
#include "books/page_curl_geometry.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

constexpr float kNear = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = kNear) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(PageCurlGeometry, TheBookIsSplitAtItsSpineWithHalfAUnitToSpare) {
  const BookRect book;
  // Half the book is 427 wide and gives up half a unit: 426.5. At a canvas scale of 0.5 the loss
  // is 0.5 / 0.5 = 1, which leaves 426.
  EXPECT_FLOAT_EQ(book.PageWidth(), 426.5f);
  ExpectNear(book.SpineBottom(), {0, -240});
  ExpectNear(book.EdgeBottomLeft(), {-426.5f, -240});
  ExpectNear(book.EdgeBottomRight(), {426.5f, -240});
  EXPECT_FLOAT_EQ(book.DiagonalLength(), std::hypot(426.5f, 480.0f));
  ExpectNear(book.ClippingPlaneSize(), {853, 480 + 853});
  ExpectNear(book.NextPageClipSize(), {426.5f, 480 + 0.6f * 426.5f});
  // On a canvas drawn at half size, the spare half unit is of the world, so a whole one here.
  EXPECT_FLOAT_EQ(BookRect{.canvasScale = 0.5f}.PageWidth(), 426);
}

TEST(PageCurlGeometry, WithTheCornerOnTheBookCornerTheFoldFootIsThatCorner) {
  const BookRect book;
  for (const FlipDirection direction : {FlipDirection::Left, FlipDirection::Right}) {
    const Vec2 corner = book.CornerOf(direction);
    const Fold fold = FoldFor(book, corner, direction);
    ExpectNear(fold.corner, corner);
    ExpectNear(fold.foot, corner);
  }
  const Fold forward = FoldFor(book, book.EdgeBottomRight());
  EXPECT_FLOAT_EQ(forward.angle, -180);
  EXPECT_FLOAT_EQ(forward.clipRotation, 0);
}

TEST(PageCurlGeometry, TheFoldReflectsTheBookCornerOntoTheHeldCornerUnlessPinnedToTheSpine) {
  const BookRect book;
  // Counts the folds held at the spine, so that the test fails if the grid never reaches that
  // case.
  int pinned = 0;
  for (const FlipDirection direction : {FlipDirection::Left, FlipDirection::Right}) {
    const Vec2 bookCorner = book.CornerOf(direction);
    // The sign of the side the turned corner starts on, which lets one comparison serve both
    // directions: a Left turn starts at the right corner, a Right turn at the left.
    const float side = bookCorner.x > 0 ? 1 : -1;
    for (float x = -500; x <= 500; x += 50) {
      for (float y = -300; y <= 300; y += 50) {
        const Fold fold = FoldFor(book, {x, y}, direction);
        SCOPED_TRACE(testing::Message() << x << ", " << y << " " << int(direction));
        EXPECT_FLOAT_EQ(fold.foot.y, -240);
        EXPECT_GE(fold.foot.x * side, 0) << "the foot stays on the corner's side of the spine";
        // A fold is a mirror line, so its foot is equally far from the book's corner and the held
        // one. Where that foot would pass the spine it is set to x = 0 instead, and the equality
        // no longer holds.
        if (fold.foot.x == 0) {
          ++pinned;
        } else {
          EXPECT_NEAR(glm::distance(fold.foot, fold.corner), glm::distance(fold.foot, bookCorner),
                      0.05f);
        }
        // The leaf lies along the line from the held corner to the foot, and the left page's half
        // turn is taken off. With the corner at the foot of the spine, the fold's foot is 213.25
        // to the side: 0 degrees on the right, and 180 - 180 = 0 on the left.
        const Vec2 hang = fold.foot - fold.corner;
        const float leaf = Degrees(std::atan2(hang.y, hang.x)) - (side < 0 ? 180.0f : 0.0f);
        EXPECT_NEAR(fold.leafRotation, leaf, kNear);
      }
    }
  }
  EXPECT_GT(pinned, 0);
}

TEST(PageCurlGeometry, AHeldCornerFarOutsideStaysJoinedToTheSpine) {
  const BookRect book;
  for (const Vec2 far : {Vec2(2000, -240), Vec2(0, 3000), Vec2(-900, 900), Vec2(300, -1000)}) {
    // Paper does not stretch, so the corner stays within a page width of the spine's bottom and
    // within the page's diagonal of its top. Each of these points breaks at least one of the two
    // limits.
    const Vec2 corner = KeepCornerOnPage(book, far);
    EXPECT_LE(glm::distance(corner, book.SpineBottom()), book.PageWidth() + kNear) << far.x;
    EXPECT_LE(glm::distance(corner, book.SpineTop()), book.DiagonalLength() + kNear) << far.x;
  }
  // A point level with the bottom edge is drawn straight back to 426.5 from the spine, which is
  // the book's corner and also exactly one diagonal from the spine's top.
  ExpectNear(KeepCornerOnPage(book, {2000, -240}), book.EdgeBottomRight());
  const Vec2 inside(100, -100);
  ExpectNear(KeepCornerOnPage(book, inside), inside);
}

TEST(PageCurlGeometry, ALetGoCornerNearerTheFarEdgeCompletesTheTurn) {
  const BookRect book;
  struct Case {
    FlipDirection direction;
    Vec2 corner;
    bool completes;
  };
  // A corner at x = 0 is equally far from both edges, and that tie completes the turn in either
  // direction.
  for (const Case& test :
       {Case{FlipDirection::Left, {-300, -200}, true},
        Case{FlipDirection::Left, {300, -200}, false}, Case{FlipDirection::Left, {0, 100}, true},
        Case{FlipDirection::Right, {300, -200}, true},
        Case{FlipDirection::Right, {-300, -200}, false},
        Case{FlipDirection::Right, {0, 100}, true}}) {
    EXPECT_EQ(ReleaseCompletesTurn(book, test.direction, test.corner), test.completes)
        << test.corner.x << " " << int(test.direction);
  }
}

TEST(PageCurlGeometry, AButtonTurnLiftsTheCornerAlongALineForEightTenthsOfASecond) {
  ExpectNear(AutoTurnAt(FlipDirection::Left, 0).corner, {427, -240});
  // Halfway through the 0.8 seconds the corner is halfway along the line from (427, -240) to
  // (-122, -50): x = (427 - 122) / 2 = 152.5 and y = -145. A Right turn mirrors x.
  ExpectNear(AutoTurnAt(FlipDirection::Left, 0.4f).corner, {152.5f, -145});
  ExpectNear(AutoTurnAt(FlipDirection::Right, 0.4f).corner, {-152.5f, -145});
  const AutoTurnStep end = AutoTurnAt(FlipDirection::Left, kAutoTurnSeconds);
  ExpectNear(end.corner, {-122, -50});
  // The corner has arrived at exactly the full time but is reported as lifted only later, and from
  // then on it rests at the end of the line.
  EXPECT_FALSE(end.isLifted);
  const AutoTurnStep after = AutoTurnAt(FlipDirection::Right, 0.85f);
  EXPECT_TRUE(after.isLifted);
  ExpectNear(after.corner, {122, -50});
}

}  // namespace
}  // namespace tesslo
