/// The page curl. Without meshes: four pictures, each half of one of the reader's two page
/// textures, are moved and turned under two clipping rectangles that follow the fold line, so the
/// leaf's front stays flat up to the fold, its back hangs from the held corner, and the next page
/// shows beyond the fold.
#pragma once

#include "books/book.h"
#include "books/page_curl_geometry.h"
#include "engine/ui/raw_image.h"

namespace tesslo {

class BookAnimatorCurl : public BookAnimator {
 public:
  bool IsAnimating() const override { return isDragging || tweenCoroutine.IsRunning(); }
  bool IsDragged() const override { return isDragging; }
  void SetTexturesDirty() override;
  void Iniinitialize() override;
  bool DragLeftPage() override;
  bool DragRightPage(bool hint) override;
  void UpdateDragging(Vec2 point) override;
  void StopDragging() override;
  void OnNextPageButton() override { StartAutoTurn(FlipDirection::Left, false); }
  void OnBackPageButton() override { StartAutoTurn(FlipDirection::Right, false); }
  void OnFirstPageButton() override { StartAutoTurn(FlipDirection::Right, true); }
  /// A button turn in the direction already set.
  void AutoPageSet();
  /// The corner straight to the drag point.
  void UpdateBookDragging();

  FlipDirection Direction() const { return flipDirection; }
  /// Where the corner was drawn last, in the book's units.
  Vec2 Corner() const { return corner; }
  const BookRect& Geometry() const { return book_; }

  Ref<Object> pagesParent;
  Ref<Object> clippingPlane;
  Ref<Object> nextPageClip;
  Ref<Object> shadowLeft;
  Ref<Object> shadowRight;
  Ref<RawImage> leftPageImage;
  Ref<RawImage> rightPageImage;
  Ref<RawImage> nextLeftPageImage;
  Ref<RawImage> nextRightPageImage;
  /// The whole shown page under the curl while a page turns, so that no seam opens where the
  /// halves meet at the spine; may be none.
  Ref<RawImage> spineBacking;
  /// How softly the hint's corner follows its point.
  float smoothTime = 0.5f;
  /// How long a released page takes to land.
  float tweenTime = kDefaultTweenSeconds;
  bool useShadowEffect = true;

  TESSLO_DESCRIBE(BookAnimatorCurl, (BookAnimator), pagesParent, clippingPlane, nextPageClip,
                  shadowLeft, shadowRight, leftPageImage, rightPageImage, nextLeftPageImage,
                  nextRightPageImage, spineBacking, smoothTime, tweenTime, useShadowEffect)

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  Book* Reader() const { return book ? book.Get() : nullptr; }
  int CurrentPageIndex() const;
  int PageCount() const;
  /// Between the screen and the book's own units.
  Vec2 ToBook(Vec2 screenPoint) const;
  void PlaceAt(Object& object, Vec2 bookPoint, float degrees) const;

  void BeginTurn(FlipDirection direction);
  void StartAutoTurn(FlipDirection direction, bool toFirst);
  void DrawCurl(Vec2 destination);
  void TweenPageForward();
  void TweenPageBack();
  Task TweenPageTo(Vec2 destination, float duration, bool completes);
  void StopTween();
  void OnTweenFinished();

  Ref<Book> book;
  BookRect book_;
  FlipDirection flipDirection = FlipDirection::None;
  bool isDragging = false;
  bool isHint = false;
  Vec2 lastDragPosition{0};
  Vec2 dragSmoothVelocity{0};
  TaskHandle tweenCoroutine;
  Vec2 corner{0};
  Vec2 destinationPosition{0};
  bool autoPageCurl = false;
  bool goToFirst = false;
  float autoPageCurlTime = 0;
};

}  // namespace tesslo
