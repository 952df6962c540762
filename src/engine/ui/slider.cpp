/*
 * Turns the pointer's place on the track into a value from 0 to 1 and shows it through the anchors
 * of fill and handle. FractionAt undoes the placing done in Show, so the two must change together.
 */
#include "engine/ui/slider.h"

#include "engine/ui/canvas.h"

namespace tesslo {

Slider::Slider() { squash = 0; }

void Slider::SetValue(float newValue) {
  const float before = value;
  SetValueSilently(newValue);
  // Compared after clamping, so dragging on past an end raises no further events.
  if (value != before) onValueChanged.Invoke(float(value));
}

void Slider::SetValueSilently(float newValue) {
  if (std::isnan(newValue)) return;
  value = Clamp01(newValue);
  Show();
}

void Slider::Show() {
  if (fill) Span(*fill, 0, value);
  // The handle travels only what it leaves free: at value 0.5 and a span of 0.2 it covers 0.4 to
  // 0.6.
  const float start = value * (1 - HandleSpan());
  if (handle) Span(*handle, start, start + HandleSpan());
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  const Hit& hit = event.pressHit;
  const bool isOnHandle = handle && ContainsScreenPoint(*handle, hit.cameraPoint, hit.camera);
  // Keeps the handle from jumping to the pointer: gripped at 0.47 with value 0.5, the drag adds
  // 0.03.
  grip_ = isOnHandle ? value - FractionAt(event).value_or(value) : 0;
  if (!isOnHandle) OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  const std::optional<float> fraction = FractionAt(event);
  if (fraction && IsInteractable()) SetValue(*fraction + grip_);
}

void Slider::OnLateUpdate() {
  Selectable::OnLateUpdate();
  Show();
}

Axis Slider::TrackAxis() const {
  return direction == Direction::LeftToRight ? kHorizontal : kVertical;
}

std::optional<float> Slider::FractionAt(const PointerEvent& event) const {
  const Object* part = handle ? handle.Get() : fill.Get();
  const Object& track = part && part->Parent() ? *part->Parent() : Owner();
  const std::optional<Vec2> local = ScreenToLocal(track, event.position, event.pressHit.camera);
  const float length = track.Size()[TrackAxis()];
  if (!local || length <= 0 || HandleSpan() >= 1) return std::nullopt;
  const float along = (*local - track.LocalRect().Min())[TrackAxis()] / length;
  // May fall outside 0 to 1; SetValueSilently clamps it.
  return (along - HandleSpan() / 2) / (1 - HandleSpan());
}

void Slider::Span(Object& part, float from, float to) const {
  Vec2 min = part.AnchorMin();
  Vec2 max = part.AnchorMax();
  min[TrackAxis()] = from;
  max[TrackAxis()] = to;
  part.SetAnchors(min, max);
}

}  // namespace tesslo
