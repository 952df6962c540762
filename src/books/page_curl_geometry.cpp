#include "books/page_curl_geometry.h"

namespace tesslo {
namespace {

/// The shadows and the page beneath reach this far above and below the leaf, in page widths.
constexpr float kClipOverhang = 2;
constexpr float kNextClipOverhang = 0.6f;
/// Half the distance between the held and the book's corner below which the page lies flat.
constexpr float kUnfolded = 0.01f;

/// The straight path of a button turn's corner, for the forward turn; the backward one mirrors it.
constexpr Vec2 kAutoTurnFrom{427, -240};
constexpr Vec2 kAutoTurnTo{-122, -50};

float DegreesTowards(Vec2 from, Vec2 to) {
  return Degrees(std::atan2(to.y - from.y, to.x - from.x));
}

/// `point` moved onto the circle of `radius` about `center`, along the line from the centre.
Vec2 OnCircle(Vec2 center, float radius, Vec2 point) {
  const float angle = std::atan2(point.y - center.y, point.x - center.x);
  return center + radius * Vec2(std::cos(angle), std::sin(angle));
}

}  // namespace

float BookRect::DiagonalLength() const { return glm::length(Vec2(PageWidth(), size.y)); }

Vec2 BookRect::CornerOf(FlipDirection direction) const {
  return direction == FlipDirection::Right ? EdgeBottomLeft() : EdgeBottomRight();
}

Vec2 BookRect::ClippingPlaneSize() const {
  const float width = PageWidth();
  return {2 * width, size.y + kClipOverhang * width};
}

Vec2 BookRect::NextPageClipSize() const {
  const float width = PageWidth();
  return {width, size.y + kNextClipOverhang * width};
}

Vec2 KeepCornerOnPage(const BookRect& book, Vec2 corner) {
  const float width = book.PageWidth();
  if (glm::distance(corner, book.SpineBottom()) >= width) {
    corner = OnCircle(book.SpineBottom(), width, corner);
  }
  const float diagonal = book.DiagonalLength();
  if (glm::distance(corner, book.SpineTop()) > diagonal) {
    corner = OnCircle(book.SpineTop(), diagonal, corner);
  }
  return corner;
}

Fold FoldFor(const BookRect& book, Vec2 corner, FlipDirection direction) {
  const bool isBackward = direction == FlipDirection::Right;
  const Vec2 held = KeepCornerOnPage(book, corner);
  const Vec2 bookCorner = book.CornerOf(direction);
  const Vec2 middle = (held + bookCorner) / 2.0f;
  // The perpendicular bisector of the held and the book's corner, where it meets the bottom line.
  // With the corner on the book's corner there is no fold, and the foot is that corner: nearly
  // there, the bisector's slope is all rounding.
  const Vec2 half = bookCorner - middle;
  const float slope = std::tan(std::atan2(half.y, half.x));
  const bool isUnfolded = glm::length(half) < kUnfolded;
  float footX = isUnfolded ? bookCorner.x : middle.x - half.y * slope;
  const float spine = book.SpineBottom().x;
  if ((bookCorner.x < spine && spine < footX) || (footX < spine && spine < bookCorner.x)) {
    footX = spine;
  }
  const Vec2 foot(footX, book.SpineBottom().y);

  float angle = isUnfolded ? 0 : DegreesTowards(middle, foot);
  if (isBackward && angle <= 0) angle += 180;
  if (!isBackward && angle >= -90) angle -= 180;
  float clipRotation = (isBackward ? -90.0f : 90.0f) + angle;
  if (clipRotation <= -90) clipRotation += 90;
  const float hang = isUnfolded ? 0 : DegreesTowards(held, foot);
  const float leafRotation = hang - (isBackward ? 180.0f : 0.0f);
  return {held, foot, angle, clipRotation, leafRotation};
}

bool ReleaseCompletesTurn(const BookRect& book, FlipDirection direction, Vec2 corner) {
  const Vec2 toLeft = corner - book.EdgeBottomLeft();
  const Vec2 toRight = corner - book.EdgeBottomRight();
  const float left = glm::dot(toLeft, toLeft);
  const float right = glm::dot(toRight, toRight);
  return direction == FlipDirection::Right ? left >= right : left <= right;
}

AutoTurnStep AutoTurnAt(FlipDirection direction, float seconds) {
  const float ratio = seconds / kAutoTurnSeconds;
  const Vec2 mirror(direction == FlipDirection::Right ? -1 : 1, 1);
  const Vec2 corner = glm::mix(kAutoTurnFrom, kAutoTurnTo, std::clamp(ratio, 0.0f, 1.0f)) * mirror;
  return {corner, ratio > 1};
}

CurlTextures CurlTexturesFor(FlipDirection direction) {
  using enum PageTexture;
  switch (direction) {
    case FlipDirection::Left: return {Current, Transition, Current, Transition};
    case FlipDirection::Right: return {Transition, Current, Transition, Current};
    default: return {};
  }
}

}  // namespace tesslo
