/*
 * Feeds the frame's touches, or else the mouse, to a rule that decides when a swipe is a drag, and
 * passes the resulting begin, drag and end events to the book above the region. The second half
 * carries pointers onto a page that is filmed for a picture: the raycaster maps a screen point
 * into the page camera's pixels and remembers it, and the input module then writes that remembered
 * point into the event. The raycast therefore has to come before the rewrite.
 */
#include "books/book_page_turn_region.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace tesslo {
namespace {

RegionTouch::Phase PhaseOf(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return RegionTouch::Phase::Began;
    case TouchPhase::Moved: return RegionTouch::Phase::Moved;
    case TouchPhase::Stationary: return RegionTouch::Phase::Stationary;
    case TouchPhase::Ended: return RegionTouch::Phase::Ended;
    case TouchPhase::Canceled: return RegionTouch::Phase::Canceled;
  }
  // Reached only by a value outside the enumerators; such a touch counts as resting.
  return RegionTouch::Phase::Stationary;
}

}  // namespace

// The page-turn regions.

void BookPageTurnRegion::OnStart() {
  book = Owner().FindAbove<Book>();
  // The side, the threshold and the screen density are handed over here, once, at the start. Until
  // then there is no rule and OnUpdate does nothing.
  rule_.emplace(page, dragThreshold, Input::Dpi());
}

void BookPageTurnRegion::OnUpdate() {
  if (!rule_) return;
  std::vector<RegionTouch> touches;
  for (const Touch& touch : Input::Touches()) {
    touches.push_back({.finger = touch.fingerId,
                       .phase = PhaseOf(touch.phase),
                       .position = touch.position,
                       .movement = touch.delta,
                       .seconds = touch.deltaTime});
  }
  const Camera* camera = regionCamera ? regionCamera.Get() : CameraOf(Owner());
  const PageTurnRegion::Contains contains = [this, camera](Vec2 point) {
    return ContainsScreenPoint(Owner(), point, camera);
  };
  std::vector<RegionEvent> events;
  const bool isTouched = rule_->TouchStep(touches, contains, events);
  // The mouse is a fallback for frames in which no touch was taken, so that one finger does not
  // act twice. It is also ignored while the book curls a page by itself, though touches are still
  // stepped then.
  if (!isTouched && !(book && book->IsAutoPageCurl())) {
    rule_->MouseStep(Input::PointerPosition(), static_cast<float>(Clock::RealTime()),
                     Input::IsHeld(), Input::WasPressed(), contains, events);
  }
  Deliver(events);
}

void BookPageTurnRegion::Deliver(const std::vector<RegionEvent>& events) {
  for (const RegionEvent& event : events) {
    switch (event.kind) {
      case RegionEvent::Kind::Begin: OnBeginDrag(event.point); break;
      case RegionEvent::Kind::Drag: OnDrag(event.point); break;
      case RegionEvent::Kind::End: OnEndDrag(event.point); break;
    }
  }
}

void BookPageTurnRegion::OnBeginDrag(Vec2 screenPoint) {
  // Done before the check for a book, and undone in OnEndDrag in the same way, so the blocker
  // follows the drag even where there is no book.
  if (inputBlocker) inputBlocker->SetActive(true);
  if (!book) return;
  if (page == PageSide::Right) {
    book->OnBeginRightPageDrag(screenPoint, false);
  } else {
    book->OnBeginLeftPageDrag(screenPoint);
  }
}

void BookPageTurnRegion::OnDrag(Vec2 screenPoint) {
  if (book) book->OnPageDrag(screenPoint);
}

void BookPageTurnRegion::OnEndDrag(Vec2) {
  if (inputBlocker) inputBlocker->SetActive(false);
  if (book) book->OnEndPageDrag();
}

// Taps on a filmed page.

const Camera* BookPageRaycaster::ProxyCamera() const {
  if (proxyCamera) return proxyCamera.Get();
  return proxyArea ? CameraOf(*proxyArea) : nullptr;
}

int BookPageRaycaster::DisplayIndex() const {
  const Canvas* canvas = Owner().Get<Canvas>();
  if (!canvas) return 0;
  const Camera* camera = canvas->EventCamera();
  return camera ? camera->targetDisplay : canvas->Root().targetDisplay;
}

Vec2 BookPageRaycaster::DisplaySize(int displayIndex) {
  const std::vector<Screen::Display> displays = Screen::Displays();
  // Index 0, a negative index and one past the list all fall through to the screen's own size.
  // With two displays, index 1 uses the second one and index 2 falls through.
  if (displayIndex > 0 && displayIndex < int(displays.size())) {
    const Screen::Display& display = displays[size_t(displayIndex)];
    return Vec2(display.systemWidth, display.systemHeight);
  }
  return Screen::Size();
}

// Needs proxyArea to be set, since it is dereferenced at once; FromScreen checks that first.
std::optional<Vec2> BookPageRaycaster::TransformPosition(Vec2 screenPoint, int displayIndex) {
  const std::optional<Vec2> local = ScreenToLocal(*proxyArea, screenPoint, ProxyCamera());
  if (!local) return std::nullopt;
  const Rect& rect = proxyArea->LocalRect();
  // The share of the picture's width and height at the point. For a rectangle from (-200, -100)
  // with size (400, 200), the local point (0, 50) gives (0.5, 0.75), which a page camera of 1000
  // by 800 pixels sees at (500, 600). Points exactly on the edge still count as inside.
  const Vec2 uv = (*local - rect.Min()) / rect.Size();
  if (uv.x < 0 || uv.x > 1 || uv.y < 0 || uv.y > 1) return std::nullopt;
  const Camera* camera = CameraOf(Owner());
  return uv * (camera ? camera->PixelSize() : DisplaySize(displayIndex));
}

std::optional<Vec2> BookPageRaycaster::FromScreen(Vec2 screenPoint) {
  if (!proxyArea) return CanvasRaycaster::FromScreen(screenPoint);
  const int displayIndex = DisplayIndex();
  Vec2 point = screenPoint;
  // A point on another display than the page's misses it.
  if (const Vec3 relative = Screen::RelativePosition(screenPoint); relative != Vec3(0)) {
    if (int(relative.z) != displayIndex) return std::nullopt;
    point = Vec2(relative);
  }
  const std::optional<Vec2> mapped = TransformPosition(point, displayIndex);
  // Only a hit is remembered; after a miss the last mapped point stays.
  if (mapped) lastPointerPosition = *mapped;
  return mapped;
}

std::optional<Vec2> BookPageRaycaster::ToScreen(Vec2 cameraPoint) {
  if (!proxyArea) return CanvasRaycaster::ToScreen(cameraPoint);
  const Camera* camera = CameraOf(Owner());
  const Vec2 size = camera ? camera->PixelSize() : DisplaySize(DisplayIndex());
  const Rect& rect = proxyArea->LocalRect();
  // The inverse of TransformPosition: (500, 600) of 1000 by 800 pixels goes back to (0, 50) in
  // that same rectangle.
  const Vec2 local = rect.Min() + cameraPoint / size * rect.Size();
  return WorldToScreen(proxyArea->ToWorld(Vec3(local, 0)), ProxyCamera());
}

void BookInputModule::Rewrite(PointerEvent& event) {
  auto* page = dynamic_cast<BookPageRaycaster*>(event.hit.raycaster.Get());
  if (!page || !page->proxyArea) return;
  // Worked out first, because the next line overwrites the position that it depends on.
  const Vec2 old = event.position - event.delta;
  event.position = page->LastPointerPosition();
  event.delta = event.position - old;
}

}  // namespace tesslo
