/*
 * Turns raw touches or mouse positions into Begin, Drag and End events for one half of the book.
 * Both TouchStep and MouseStep remember whether the press began inside the region, wait for
 * IsTurningSwipe to accept a movement, and then follow the drag through shared state. Begin and
 * End are the places where that state changes hands, and draggingFinger_ tells a touch drag from a
 * mouse drag.
 */
#include "books/page_turn_region.h"

namespace tesslo {

Vec2 DragDirection(PageSide side) { return side == PageSide::Left ? Vec2(1, 0) : Vec2(-1, 0); }

float ScreenDpiOr96(float reported) { return reported > 0 ? reported : kFallbackScreenDpi; }

bool IsTurningSwipe(PageSide side, Vec2 movement, float seconds, float dpi, float threshold,
                    SpeedTest test) {
  // A frame of no length, or no movement, has no direction to judge.
  if (!(seconds > 0 && dpi > 0) || movement == Vec2(0)) return false;
  // Pixels become inches per second: 48 pixels in 0.5 seconds at 96 dpi is a speed of 1. With a
  // threshold of 1 that turns the page for AtLeast but not for Faster.
  const Vec2 velocity = movement / seconds / dpi;
  if (glm::dot(glm::normalize(velocity), DragDirection(side)) < kDragPageDirectionThreshold) {
    return false;
  }
  // Squared speed is compared with the squared threshold, which spares a square root.
  const float speed = glm::dot(velocity, velocity);
  const float least = threshold * threshold;
  return test == SpeedTest::Faster ? speed > least : speed >= least;
}

PageTurnRegion::PageTurnRegion(PageSide side, float dragThreshold, float dpi)
    : side_(side), dragThreshold_(dragThreshold), dpi_(ScreenDpiOr96(dpi)) {}

bool PageTurnRegion::TouchStep(std::span<const RegionTouch> touches, const Contains& contains,
                               std::vector<RegionEvent>& events) {
  using Phase = RegionTouch::Phase;
  for (const RegionTouch& touch : touches) {
    if (touch.isIndirect) continue;
    if (isDragging_) {
      if (touch.finger != draggingFinger_) continue;
      if (touch.phase == Phase::Ended || touch.phase == Phase::Canceled) {
        End(touch.position, events);
      } else if (touch.movement != Vec2(0)) {
        lastDragPoint_ = touch.position;
        events.push_back({RegionEvent::Kind::Drag, touch.position});
      }
      return true;
    }
    // Decided at the press alone, so a finger that comes down outside and slides in starts no
    // drag.
    if (touch.phase == Phase::Began) pressedInRegion_ = contains(touch.position);
    if (!pressedInRegion_) continue;
    if (IsTurningSwipe(side_, touch.movement, touch.seconds, dpi_, dragThreshold_,
                       SpeedTest::Faster)) {
      Begin(touch.finger, touch.position, events);
      return true;
    }
  }
  // The finger that turns the page is gone without a word.
  if (isDragging_ && draggingFinger_ != kMouseFinger) End(lastDragPoint_, events);
  // Reached with an empty list too: that call is how a lifted finger that sent no Ended phase gets
  // its End event.
  return !touches.empty();
}

void PageTurnRegion::MouseStep(Vec2 position, float realTime, bool isHeld, bool wentDown,
                               const Contains& contains, std::vector<RegionEvent>& events) {
  // A press where the pointer was not, as a touch screen's first touch after a lift, is no
  // movement: the jump would read as a swipe and turn the page under a tap.
  const Vec2 movement = wentDown ? Vec2(0) : position - lastMousePosition_;
  const float elapsed = realTime - lastMouseUpdate_;
  // Stored before any return, so that the next movement and elapsed time cover one step, not the
  // whole time since the press.
  lastMousePosition_ = position;
  lastMouseUpdate_ = realTime;
  if (isDragging_) {
    if (!isHeld) {
      End(position, events);
    } else if (movement != Vec2(0)) {
      lastDragPoint_ = position;
      events.push_back({RegionEvent::Kind::Drag, position});
    }
    return;
  }
  if (wentDown) pressedInRegion_ = contains(position);
  if (!isHeld || !pressedInRegion_) return;
  if (IsTurningSwipe(side_, movement, elapsed, dpi_, dragThreshold_, SpeedTest::AtLeast)) {
    Begin(kMouseFinger, position, events);
  }
}

void PageTurnRegion::Begin(int finger, Vec2 point, std::vector<RegionEvent>& events) {
  isDragging_ = true;
  draggingFinger_ = finger;
  lastDragPoint_ = point;
  events.push_back({RegionEvent::Kind::Begin, point});
}

// The point is taken by value because TouchStep passes lastDragPoint_ itself, which is cleared
// before the event is built.
void PageTurnRegion::End(Vec2 point, std::vector<RegionEvent>& events) {
  isDragging_ = false;
  draggingFinger_ = kMouseFinger;
  lastDragPoint_ = Vec2(0);
  events.push_back({RegionEvent::Kind::End, point});
}

}  // namespace tesslo
