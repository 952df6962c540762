/*
 * Turns a page by moving one point, the held corner, and working out the fold again from it. A
 * drag, a hint or a button turn supplies that point in OnUpdate, and after release a tween task
 * does; all of them go through DrawCurl, which asks FoldFor where the leaf and the two clips
 * belong. flipDirection decides which picture plays which part, so it has to be set before
 * anything is drawn. OnTweenFinished brings the pictures back to rest, whether a turn lands, falls
 * back or is cut short.
 */
#include "books/book_animator_curl.h"

#include "engine/core/clock.h"

namespace tesslo {
namespace {

std::shared_ptr<Texture> Pick(PageTexture which, const Book* reader) {
  if (!reader) return nullptr;
  switch (which) {
    case PageTexture::Current: return reader->GetCurrentTexture();
    case PageTexture::Transition: return reader->GetTransitionTexture();
    case PageTexture::None: return nullptr;
  }
  // Reached only by a value that the cases above do not name, which then shows no texture, like
  // None.
  return nullptr;
}

void Show(const Ref<RawImage>& image, bool shown) {
  if (image) image->Owner().SetActive(shown);
}

void ShowObject(const Ref<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Changes the parent but keeps the place in the world, so a picture does not jump when it goes in
// or out of a clip. A missing object or parent leaves things as they are.
void MoveUnder(Object* object, Object* parent) {
  if (object && parent && object->Parent() != parent) object->SetParentKeepingWorld(parent);
}

}  // namespace

void BookAnimatorCurl::OnCreate() { book = Owner().Get<Book>(); }

void BookAnimatorCurl::OnStart() {
  const Canvas* canvas = Owner().FindAbove<Canvas>();
  // The geometry is measured once, here. Folds, corners and landing points all come from book_, so
  // a later change of the book's size does not reach them.
  book_.size = Owner().Size();
  book_.canvasScale = canvas ? canvas->ScaleFactor() : 1;
  Show(leftPageImage, false);
  Show(rightPageImage, false);
  const float width = book_.PageWidth();
  if (clippingPlane) clippingPlane->SetSize(book_.ClippingPlaneSize());
  if (nextPageClip) nextPageClip->SetSize(book_.NextPageClipSize());
  // Each leaf picture is one half of a page.
  for (const Ref<RawImage>& image : {leftPageImage, rightPageImage}) {
    if (image) image->Owner().SetSize({width, book_.size.y});
  }
  SetTexturesDirty();
}

int BookAnimatorCurl::CurrentPageIndex() const { return book ? book->CurrentPageIndex() : 0; }
int BookAnimatorCurl::PageCount() const { return Book::PageCount(); }

Vec2 BookAnimatorCurl::ToBook(Vec2 screenPoint) const {
  // A screen point that has no place on the book's plane becomes the origin of the book's own
  // space.
  return ScreenToLocal(Owner(), screenPoint, CameraOf(Owner())).value_or(Vec2(0));
}

// Sets world values worked out from the book, so the result does not depend on the object's
// present parent, and a book that is itself turned carries its leaf and clips with it.
void BookAnimatorCurl::PlaceAt(Object& object, Vec2 bookPoint, float degrees) const {
  object.SetWorldPosition(Owner().ToWorld(Vec3(bookPoint, 0)));
  object.SetWorldRotation(Owner().WorldRotation() * FromEuler({0, 0, degrees}));
}

// The choice of textures depends on flipDirection, so this has to run again after each change of
// direction, as BeginTurn and OnTweenFinished do.
void BookAnimatorCurl::SetTexturesDirty() {
  const CurlTextures textures = CurlTexturesFor(flipDirection);
  const Book* reader = Reader();
  if (leftPageImage) leftPageImage->texture = Pick(textures.leftPage, reader);
  if (rightPageImage) rightPageImage->texture = Pick(textures.rightPage, reader);
  if (nextLeftPageImage) nextLeftPageImage->texture = Pick(textures.nextLeftPage, reader);
  if (nextRightPageImage) nextRightPageImage->texture = Pick(textures.nextRightPage, reader);
  if (spineBacking) {
    spineBacking->texture = Pick(PageTexture::Current, reader);
    spineBacking->Owner().SetActive(flipDirection != FlipDirection::None);
  }
}

// Beginning a turn.

bool BookAnimatorCurl::DragRightPage(bool hint) {
  // The last page cannot be turned forward: with 8 pages, index 6 may still turn and index 7 is
  // refused.
  if (CurrentPageIndex() >= PageCount() - 1) return false;
  StopTween();
  // Set after StopTween, because stopping a running tween ends in OnTweenFinished, which clears
  // isHint.
  if (hint) isHint = true;
  BeginTurn(FlipDirection::Left);
  return true;
}

bool BookAnimatorCurl::DragLeftPage() {
  if (CurrentPageIndex() <= 0) return false;
  StopTween();
  BeginTurn(FlipDirection::Right);
  return true;
}

void BookAnimatorCurl::BeginTurn(FlipDirection direction) {
  const bool isForward = direction == FlipDirection::Left;
  isDragging = true;
  dragSmoothVelocity = Vec2(0);
  flipDirection = direction;
  destinationPosition = book_.CornerOf(direction);
  // The drag point starts on the page's own corner, so the leaf lies flat until UpdateDragging
  // brings a real point.
  lastDragPosition = destinationPosition;
  if (nextPageClip) nextPageClip->SetPivot({isForward ? 0.f : 1.f, 0.12f});
  if (clippingPlane) clippingPlane->SetPivot({isForward ? 1.f : 0.f, 0.35f});

  // The leaf's front lies where the turning half is; its back starts there too.
  const Ref<RawImage>& resting = isForward ? nextRightPageImage : nextLeftPageImage;
  const Ref<RawImage>& front = isForward ? leftPageImage : rightPageImage;
  const Ref<RawImage>& back = isForward ? rightPageImage : leftPageImage;
  // The pivot has to be right before the loop below, which reads it to find where the picture
  // goes.
  if (!isForward && leftPageImage) leftPageImage->Owner().SetPivot({1, 0});
  if (isForward && leftPageImage) leftPageImage->Owner().SetPivot({0, 0});
  for (const Ref<RawImage>& image : {front, back}) {
    if (!image || !resting) continue;
    Object& object = image->Owner();
    object.SetActive(true);
    const Vec2 pivot = object.Pivot();
    // Finds the point of the resting half that matches the picture's pivot. With a rect from
    // (-200, 0), size (400, 600) and pivot (1, 0), that is (-200 + 400, 0), the lower right
    // corner.
    const Vec3 place = resting->Owner().ToWorld(
        Vec3(resting->Owner().LocalRect().Min() + pivot * resting->Owner().Size(), 0));
    object.SetWorldPosition(place);
    object.SetWorldRotation(Owner().WorldRotation());
  }
  if (front) front->Owner().SetSiblingIndex(0);
  const Ref<RawImage>& stays = isForward ? nextLeftPageImage : nextRightPageImage;
  if (stays) stays->Owner().SetSiblingIndex(0);
  if (useShadowEffect) ShowObject(isForward ? shadowLeft : shadowRight, true);
  // Needs the direction and the pivots set above; it also fills corner, which StopDragging reads
  // even if no frame has passed.
  DrawCurl(destinationPosition);
  SetTexturesDirty();
}

void BookAnimatorCurl::UpdateDragging(Vec2 point) { lastDragPosition = ToBook(point); }

void BookAnimatorCurl::UpdateBookDragging() {
  destinationPosition = lastDragPosition;
  DrawCurl(destinationPosition);
}

// Leaves flipDirection alone; while that is None, DrawCurl draws nothing.
void BookAnimatorCurl::AutoPageSet() {
  autoPageCurl = true;
  autoPageCurlTime = 0;
}

void BookAnimatorCurl::StartAutoTurn(FlipDirection direction, bool toFirst) {
  autoPageCurlTime = 0;
  autoPageCurl = true;
  // goToFirst matters only for a turn to the right, since TweenPageTo does not look at it when the
  // direction is Left.
  if (direction == FlipDirection::Right) goToFirst = toFirst;
  flipDirection = direction;
}

// Every frame.

void BookAnimatorCurl::OnUpdate() {
  // A button turn goes before a drag: while it runs, the drag point is not read.
  if (autoPageCurl) {
    autoPageCurlTime += Clock::Delta();
    const AutoTurnStep step = AutoTurnAt(flipDirection, autoPageCurlTime);
    if (!step.isLifted) {
      destinationPosition = step.corner;
    } else {
      autoPageCurl = false;
      // Forward here means finishing the turn, in either direction. The tween starts from the last
      // corner the automatic lift reached.
      TweenPageForward();
    }
    DrawCurl(destinationPosition);
    return;
  }
  if (!isDragging) return;
  if (isHint) {
    // The velocity is carried from frame to frame in dragSmoothVelocity, which is why BeginTurn
    // and StopDragging set it to zero.
    destinationPosition = SmoothDamp(destinationPosition, lastDragPosition, dragSmoothVelocity,
                                     smoothTime, Clock::Delta());
  } else {
    destinationPosition = lastDragPosition;
  }
  DrawCurl(destinationPosition);
}

// Places the leaf, both clips and the shadow for one position of the corner. It can be called
// repeatedly in a frame, since it puts the parents back in order before it moves anything.
void BookAnimatorCurl::DrawCurl(Vec2 destination) {
  if (flipDirection == FlipDirection::None || !clippingPlane || !nextPageClip) return;
  const bool isForward = flipDirection == FlipDirection::Left;
  const Ref<RawImage>& moving = isForward ? rightPageImage : leftPageImage;
  const Ref<RawImage>& clipped = isForward ? leftPageImage : rightPageImage;
  const Ref<RawImage>& revealed = isForward ? nextRightPageImage : nextLeftPageImage;
  const Ref<Object>& shadow = isForward ? shadowLeft : shadowRight;
  if (!moving || !clipped || !revealed) return;

  if (shadow) {
    MoveUnder(shadow.Get(), clippingPlane.Get());
    shadow->SetLocalPosition(Vec3(0));
    shadow->SetLocalRotation(kNoRotation);
  }
  MoveUnder(&moving->Owner(), clippingPlane.Get());
  // Both flat pictures leave the clips before these are moved. As children they would be carried
  // along and turned with the fold, though they must stay still on the page.
  MoveUnder(&clipped->Owner(), pagesParent.Get());
  MoveUnder(&revealed->Owner(), pagesParent.Get());

  const Fold fold = FoldFor(book_, destination, flipDirection);
  corner = fold.corner;
  if (isForward) clippingPlane->SetPivot({1, 0.35f});
  PlaceAt(*clippingPlane, fold.foot, fold.clipRotation);
  // Comes after the clipping plane is placed, because the leaf is its child and would otherwise be
  // shifted again by the plane's move.
  PlaceAt(moving->Owner(), fold.corner, fold.leafRotation);
  PlaceAt(*nextPageClip, fold.foot, fold.clipRotation);

  // With the clips in their new places the flat pictures go back under them, keeping their world
  // positions, so only the cut through them changes.
  MoveUnder(&revealed->Owner(), nextPageClip.Get());
  MoveUnder(&clipped->Owner(), clippingPlane.Get());
  clipped->Owner().SetSiblingIndex(0);
  if (shadow) {
    // The shade runs from the corner to the fold, deepest at the fold.
    MoveUnder(shadow.Get(), &moving->Owner());
    shadow->SetAnchoredPosition(Vec2(0));
    // The width is the distance from corner to fold foot: corner (100, 0) and foot (400, 400) give
    // 500.
    shadow->SetSizeDelta({glm::distance(fold.corner, fold.foot), 0});
    shadow->SetLocalRotation(kNoRotation);
  }
}

// Letting go.

void BookAnimatorCurl::StopDragging() {
  if (!isDragging) return;
  StopTween();
  dragSmoothVelocity = Vec2(0);
  // Judged by the corner last drawn, which FoldFor returned, and not by the raw drag point.
  if (ReleaseCompletesTurn(book_, flipDirection, corner)) {
    TweenPageForward();
  } else {
    TweenPageBack();
  }
}

// Lands the corner on the far side: a Left turn ends at the bottom left edge, a Right turn at the
// bottom right.
void BookAnimatorCurl::TweenPageForward() {
  const bool isForward = flipDirection == FlipDirection::Left;
  const Vec2 destination = isForward ? book_.EdgeBottomLeft() : book_.EdgeBottomRight();
  tweenCoroutine = StartTask(TweenPageTo(destination, tweenTime, true));
}

// Returns the corner to the side it was lifted from, and the book's page stays as it was.
void BookAnimatorCurl::TweenPageBack() {
  const bool isForward = flipDirection == FlipDirection::Left;
  const Vec2 destination = isForward ? book_.EdgeBottomRight() : book_.EdgeBottomLeft();
  tweenCoroutine = StartTask(TweenPageTo(destination, tweenTime, false));
}

Task BookAnimatorCurl::TweenPageTo(Vec2 destination, float duration, bool completes) {
  // Kept apart because destinationPosition is overwritten on each step; mixing from that would
  // speed the corner up.
  const Vec2 start = destinationPosition;
  for (float timer = 0; timer < duration; timer += Clock::Delta()) {
    // With a duration of 0.4 and a timer of 0.1 the corner is a quarter of the way. A duration of
    // zero skips the loop, so nothing is divided by it.
    destinationPosition = glm::mix(start, destination, timer / duration);
    DrawCurl(destinationPosition);
    co_await NextFrame();
  }
  // The last step of the loop falls short of the end, so the exact landing point is drawn once
  // more.
  destinationPosition = destination;
  DrawCurl(destinationPosition);
  if (completes && book) {
    // The new page is in the current renderer before the pictures come to rest.
    if (flipDirection == FlipDirection::Left) {
      book->NextPage(true);
    } else if (goToFirst) {
      book->FirstPage(true);
    } else {
      book->PreviousPage(true);
    }
  }
  // Has to follow the page change, since it clears the flipDirection and goToFirst that chose the
  // page.
  OnTweenFinished();
}

// A tween cut short never reaches its page change, so the book stays on the page it had while the
// pictures go back to rest.
void BookAnimatorCurl::StopTween() {
  if (!tweenCoroutine.IsRunning()) return;
  tweenCoroutine.Stop();
  tweenCoroutine = {};
  OnTweenFinished();
}

void BookAnimatorCurl::Iniinitialize() {
  autoPageCurl = false;
  isDragging = false;
  isHint = false;
  StopTween();
  // StopTween tidies up only if a tween was running, so a curl that was merely dragged or lifted
  // is reset here. Running it twice does no harm.
  OnTweenFinished();
}

void BookAnimatorCurl::OnTweenFinished() {
  for (const Ref<RawImage>& image :
       {nextLeftPageImage, leftPageImage, rightPageImage, nextRightPageImage}) {
    // Out of the clips first: the anchored positions and local rotations set below are relative to
    // the parent, and must be measured against pagesParent.
    MoveUnder(image ? &image->Owner() : nullptr, pagesParent.Get());
  }
  for (const Ref<RawImage>& image : {nextLeftPageImage, nextRightPageImage}) {
    if (!image) continue;
    Object& object = image->Owner();
    object.SetAnchoredPosition(Vec2(0));
    object.SetSizeDelta(Vec2(0));
    object.SetLocalRotation(kNoRotation);
    object.SetLocalScale(Vec3(1));
  }
  if (clippingPlane) clippingPlane->SetLocalRotation(kNoRotation);
  if (nextPageClip) nextPageClip->SetLocalRotation(kNoRotation);
  Show(leftPageImage, false);
  Show(rightPageImage, false);
  ShowObject(shadowLeft, false);
  ShowObject(shadowRight, false);
  isDragging = false;
  isHint = false;
  goToFirst = false;
  autoPageCurl = false;
  // Cleared before SetTexturesDirty, which then picks the textures for a book at rest and hides
  // the spine backing.
  flipDirection = FlipDirection::None;
  tweenCoroutine = {};
  SetTexturesDirty();
}

}  // namespace tesslo
