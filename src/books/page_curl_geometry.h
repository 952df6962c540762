/// Where the leaf of a turning page lies. A book is one picture split at its spine into two halves;
/// turning drags the lower corner of one half over the other, and the leaf folds along the line
/// halfway between the held corner and the book's corner. All in the book's local units, with the
/// origin in its middle and y up; angles in degrees.
#pragma once

#include "engine/core/math.h"

namespace tesslo {

/// Which half turns over: `Left` turns the right half over to the left (the next page), `Right`
/// the left half over to the right (the previous or the first page).
enum class FlipDirection { None = 0, Left = 1, Right = 2 };

struct BookRect {
  /// The book's pictures are laid out for this.
  static constexpr Vec2 kDefaultSize{854, 480};

  Vec2 size = kDefaultSize;
  /// World units to a local unit: the scale factor of the canvas that holds the book.
  float canvasScale = 1;

  /// Half a world unit short of half the width, so that the leaf never shows the far edge.
  float PageWidth() const { return (canvasScale * size.x - 1) / 2 / canvasScale; }
  float DiagonalLength() const;
  Vec2 SpineBottom() const { return {0, -size.y / 2}; }
  Vec2 SpineTop() const { return {0, size.y / 2}; }
  Vec2 EdgeBottomLeft() const { return {-PageWidth(), -size.y / 2}; }
  Vec2 EdgeBottomRight() const { return {PageWidth(), -size.y / 2}; }
  /// The lower corner of the half that turns.
  Vec2 CornerOf(FlipDirection direction) const;

  /// The clipping rectangle that turns with the fold, and the one that reveals the page beneath
  /// (also the size of each shadow).
  Vec2 ClippingPlaneSize() const;
  Vec2 NextPageClipSize() const;
};

/// How the leaf lies when its corner is held at `corner`.
struct Fold {
  /// Where the corner is drawn: the held point, kept on the page.
  Vec2 corner{0};
  /// Where the fold line meets the bottom edge; never across the spine.
  Vec2 foot{0};
  /// Of the fold line, measured as the turn direction needs it.
  float angle = 0;
  /// Of the clipping rectangle that turns about the foot.
  float clipRotation = 0;
  /// Of the leaf's back, which hangs from the corner towards the foot.
  float leafRotation = 0;
};

/// The held point, moved the least so that the leaf stays joined to the spine: within one page
/// width of the spine's bottom and one page diagonal of its top.
Vec2 KeepCornerOnPage(const BookRect& book, Vec2 corner);

/// The fold line of a page whose corner is held at `corner`, in book units.
Fold FoldFor(const BookRect& book, Vec2 corner, FlipDirection direction = FlipDirection::Left);

/// Whether letting go with the corner at `corner` completes the turn; otherwise the page falls
/// back. Half-way completes it.
bool ReleaseCompletesTurn(const BookRect& book, FlipDirection direction, Vec2 corner);

/// A button turn lifts the corner along a straight line for this long, then completes the turn.
inline constexpr float kAutoTurnSeconds = 0.8f;
/// How long the page takes to fall into place, by default, once released.
inline constexpr float kDefaultTweenSeconds = 0.15f;

/// Where a button turn holds the corner after `seconds`, and whether the lift is over.
struct AutoTurnStep {
  Vec2 corner{0};
  bool isLifted = false;
};
AutoTurnStep AutoTurnAt(FlipDirection direction, float seconds);

/// The idle hint drags the right page's corner towards this point of the book, as a share of its
/// rectangle from the lower left.
inline constexpr Vec2 kTurnPageHintScreen{0.835f, 0.5f};

/// Which page texture each of the four curl images shows.
enum class PageTexture { None, Current, Transition };
struct CurlTextures {
  PageTexture leftPage = PageTexture::None;
  PageTexture rightPage = PageTexture::None;
  PageTexture nextLeftPage = PageTexture::Current;
  PageTexture nextRightPage = PageTexture::Current;
};
CurlTextures CurlTexturesFor(FlipDirection direction);

}  // namespace tesslo
