/*
 * Moves the content within its limits and keeps the scrollbars and listeners in step with it. Drag
 * and wheel events move the content as they arrive. Once a frame OnLateUpdate either measures the
 * finger's speed during a drag or lets Coast use up that speed, and then Report publishes the
 * result. All limits come from PaddedBounds through Overshoot, so a subclass that overrides
 * ContentBounds changes them everywhere.
 */
#include "engine/ui/scroll_view.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"

namespace tesslo {
namespace {

constexpr Axis kAxes[] = {kHorizontal, kVertical};
/// Below these, in units a second and in units, it is at rest, so that frames become still.
constexpr float kRestSpeed = 5;
constexpr float kRestDistance = 0.05f;
/// How quickly the fling's speed follows the finger's, per second.
constexpr float kSpeedResponse = 20;
constexpr float kRubberStiffness = 0.55f;
constexpr float kShortestHandle = 0.08f;
/// The share of its speed that a fling keeps after one second.
constexpr float kDecelerationRate = 0.135f;
/// Units to a notch of the wheel.
constexpr float kWheelStep = 60;

/// How far the content gives when it is pulled past its end; never more than the view's size.
float Rubber(float pull, float viewSize) {
  const float give = pull * kRubberStiffness;
  // The give starts at 0.55 of the pull and flattens out: in a view of 100, a pull of 100 gives 55
  // / 1.55, about 35.
  return give / (std::abs(give) / std::max(viewSize, 1.0f) + 1);
}

}  // namespace

Vec2 ScrollView::NormalizedPosition() const {
  Vec2 position(0);
  if (!content) return position;
  const Rect& view = Viewport().LocalRect();
  const Rect bounds = PaddedBounds();
  for (const Axis axis : kAxes) {
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // Content of 300 in a view of 100 hides 200; with its lower end 50 below the view's, the
    // position is 0.25. Where nothing is hidden it stays 0, which also avoids dividing by zero.
    if (hidden > kRestDistance) position[axis] = (view.Min() - bounds.Min())[axis] / hidden;
  }
  return position;
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
  if (!content) return;
  const Rect& view = Viewport().LocalRect();
  const Rect bounds = PaddedBounds();
  Vec2 offset(0);
  // The inverse of NormalizedPosition: it puts the lower end of the bounds `position` times the
  // hidden length before the view's.
  offset[axis] = (view.Min() - bounds.Min() - (bounds.Size() - view.Size()) * position)[axis];
  velocity[axis] = 0;
  ShiftContent(offset);
}

Rect ScrollView::ContentBounds() const {
  // Not through world space, whose rounding would keep the content from ever coming to rest.
  Rect bounds = content->LocalRect();
  // Each step takes the rectangle into the parent's space, up to the viewport. Only scale and
  // position count, so nothing on the way may be rotated.
  for (const Object* one = content; one && one != &Viewport(); one = one->Parent()) {
    const Vec2 scale = one->LocalScale();
    const Vec2 position = one->LocalPosition();
    bounds = Rect::Between(bounds.Min() * scale + position, bounds.Max() * scale + position);
  }
  return bounds;
}

void ScrollView::ShiftContent(Vec2 offset) {
  Move(offset);
  // Without these two shifts the next OnDrag would take the offset back, and the next frame would
  // count it as finger speed.
  dragStartPosition_ += offset;
  lastPosition_ += offset;
}

void ScrollView::OnEnable() {
  for (const Axis axis : kAxes) {
    if (!Bar(axis)) continue;
    Bar(axis)->onValueChanged.Add(this, [=, this](float to) { SetNormalizedPosition(axis, to); });
  }
}

void ScrollView::OnDisable() {
  for (const Axis axis : kAxes) {
    if (Bar(axis)) Bar(axis)->onValueChanged.Remove(this);
  }
  // Later events of a drag that was under way no longer match and are ignored.
  pointer_.reset();
  StopMovement();
}

void ScrollView::OnLateUpdate() {
  if (!content) return;
  const float seconds = Clock::UnscaledDelta();
  const bool isCaught =
      Input::WasPressed() &&
      ContainsScreenPoint(Viewport(), Input::PointerPosition(), CameraOf(Owner()));
  // A press in the view halts a fling even if no drag follows.
  if (isCaught) StopMovement();
  if (seconds > 0 && IsDragging()) {
    const Vec2 speed = (content->AnchoredPosition() - lastPosition_) / seconds;
    // Blending evens out jerky pointer input: at 60 frames a second, each frame closes a third of
    // the gap.
    velocity = Lerp(velocity, speed, seconds * kSpeedResponse);
  } else if (seconds > 0) {
    Coast(seconds);
  }
  lastPosition_ = content->AnchoredPosition();
  Report();
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
  if (!content || FreeAxes() == Vec2(0)) return false;
  const Vec2 move = glm::abs(event.position - event.pressPosition);
  // The larger part of the movement decides, and a tie counts as vertical.
  return move.x > move.y ? horizontal : vertical;
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
  // Measured from the press, so the way covered before the drag began is not lost.
  const auto point = ScreenToLocal(Viewport(), event.pressPosition, event.pressHit.camera);
  if (IsDragging() || !content || !point) return;
  pointer_ = event.pointerId;
  dragStartPoint_ = *point;
  dragStartPosition_ = content->AnchoredPosition();
  lastPosition_ = dragStartPosition_;
  StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const auto point = ScreenToLocal(Viewport(), event.position, event.pressHit.camera);
  if (pointer_ != event.pointerId || !content || !point) return;
  // Worked out from the start of the drag, not from the last event, so the rubber give is not
  // applied on top of itself.
  Vec2 move = dragStartPosition_ + *point - dragStartPoint_ - content->AnchoredPosition();
  const Vec2 overshoot = Overshoot(move);
  // This stops the content at its limit; only Elastic then adds a softened part of the pull.
  move -= overshoot;
  for (const Axis axis : kAxes) {
    if (movement == Movement::Elastic)
      move[axis] += Rubber(overshoot[axis], Viewport().Size()[axis]);
  }
  Move(move * FreeAxes());
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  if (pointer_ != event.pointerId) return;
  pointer_.reset();
}

void ScrollView::OnWheel(const PointerEvent& event) {
  if (!content) return;
  // A plain wheel also moves a view that only scrolls sideways.
  const Vec2 notches = vertical ? event.wheel : Vec2(event.wheel.x - event.wheel.y, 0);
  const Vec2 move = -notches * kWheelStep * FreeAxes();
  StopMovement();
  // The wheel stops dead at the limit, with no rubber give.
  Move(move - Overshoot(move));
}

Scrollbar* ScrollView::Bar(Axis axis) const {
  return axis == kHorizontal ? horizontalScrollbar : verticalScrollbar;
}

/// Content smaller than the view is grown around its pivot, so it rests at that side of the view.
Rect ScrollView::PaddedBounds() const {
  const Rect bounds = ContentBounds();
  const Vec2 missing = glm::max(Viewport().Size() - bounds.Size(), 0.0f);
  // With a height of 60 in a view of 100 and a pivot of 1, all 40 missing units go below, so the
  // content rests at the top.
  const Vec2 min = bounds.Min() - missing * content->Pivot();
  return Rect::Between(min, min + bounds.Size() + missing);
}

Vec2 ScrollView::Overshoot(Vec2 move) const {
  if (movement == Movement::Unrestricted) return Vec2(0);
  const Rect& view = Viewport().LocalRect();
  const Rect bounds = PaddedBounds();
  // Positive past the lower or left limit, negative past the other; subtracting it leads back to
  // the limit. The padded bounds are never smaller than the view, so the two terms do not compete.
  return (glm::max(bounds.Min() + move - view.Min(), 0.0f) +
          glm::min(bounds.Max() + move - view.Max(), 0.0f)) *
         FreeAxes();
}

void ScrollView::Move(Vec2 offset) {
  content->SetAnchoredPosition(content->AnchoredPosition() + offset);
}

void ScrollView::Coast(float seconds) {
  const Vec2 overshoot = Overshoot();
  Vec2 move(0);
  for (const Axis axis : kAxes) {
    float& speed = velocity[axis];
    const bool isPastEnd = std::abs(overshoot[axis]) > kRestDistance;
    if (isPastEnd && movement == Movement::Elastic) {
      // SmoothDamp also updates `speed`, so a fling runs on smoothly into the spring back.
      move[axis] = SmoothDamp(0.0f, -overshoot[axis], speed, elasticity, seconds);
      continue;
    }
    // The power makes the slowing independent of the frame rate.
    speed *= std::pow(kDecelerationRate, seconds);
    if (isPastEnd || std::abs(speed) < kRestSpeed) speed = 0;
    move[axis] = speed * seconds;
  }
  // Cuts the step short, so that a fling ends at the limit instead of beyond it.
  if (movement == Movement::Clamped) {
    const Vec2 excess = Overshoot(move);
    for (const Axis axis : kAxes) {
      if (std::abs(excess[axis]) <= kRestDistance) continue;
      move[axis] -= excess[axis];
      velocity[axis] = 0;
    }
  }
  Move(move * FreeAxes());
}

void ScrollView::Report() {
  const Vec2 position = NormalizedPosition();
  for (const Axis axis : kAxes) {
    Scrollbar* bar = Bar(axis);
    if (!bar) continue;
    const float shown = Viewport().Size()[axis] / std::max(PaddedBounds().Size()[axis], 1.0f);
    bar->size = std::max(shown, kShortestHandle);
    // Silently, because the handler added in OnEnable would call SetNormalizedPosition, which sets
    // the velocity to 0 and would kill a fling.
    bar->SetValueSilently(position[axis]);
    bar->Owner().SetActive(shown < 0.999f);
  }
  // `reported_` starts empty, so the first report always reaches the listeners.
  if (std::exchange(reported_, position) != position) onValueChanged.Invoke(position);
}

}  // namespace tesslo
