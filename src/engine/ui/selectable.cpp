/*
 * Tracks presses on a control and turns them into the scale, tint and sprite it is drawn with. A
 * press sets `depth_` to 1 at once; after the last release OnLateUpdate swings it back to 0, and
 * the drawing functions only read it.
 */
#include "engine/ui/selectable.h"

#include "engine/core/clock.h"
#include "engine/input/pointer_router.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_parts.h"

namespace tesslo {
namespace {

/// However large a control is, it shrinks by no more units than this.
constexpr float kLargestShrink = 20;
constexpr float kReboundSeconds = 0.3f;

/// From 1 through a small overshoot to 0.
float Rebound(float progress) {
  // Halfway it is -0.25, so the control briefly grows beyond its normal size.
  return (1 - progress) * (1 - progress) * std::cos(progress * 2 * kPi);
}

}  // namespace

Event<Ref<Selectable>>& Selectable::OnAnyPressed() {
  static Event<Ref<Selectable>> event;
  return event;
}

bool Selectable::IsInteractable() const {
  if (!interactable || !IsActive()) return false;
  // One forbidding group anywhere above is enough to block the control.
  for (const Object* object = &Owner(); object; object = object->Parent()) {
    const CanvasGroup* group = UiParts(*object).group;
    if (group && !group->interactable) return false;
  }
  return true;
}

void Selectable::Select() { PointerRouter::SetFocus(&Owner()); }

float Selectable::DrawnScale() const {
  if (depth_ == 0) return 1;
  const float length = std::max({Owner().Size().x, Owner().Size().y, 1.0f});
  // At a length of 400 the default squash of 0.07 would take 28 units; the limit makes it 20 /
  // 400, a scale of 0.95.
  return 1 - std::min(squash, kLargestShrink / length) * depth_;
}

Color Selectable::DrawnTint() const {
  if (transition == Transition::SpriteSwap) return Color::White();
  if (!interactable) return disabledColor;
  return Lerp(Color::White(), pressedColor, depth_);
}

const Sprite* Selectable::SwappedSprite() const {
  const bool isSwapped = transition == Transition::SpriteSwap && !interactable;
  return isSwapped ? disabledSprite.get() : nullptr;
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  ++presses_;
  depth_ = 1;
  // Armed here, but it only starts counting once no press is left.
  sinceRelease_ = 0;
  if (!silent) OnAnyPressed().Invoke(this);
}

// Kept at 0 or above, since a release can follow a press that was refused or cleared.
void Selectable::OnPointerUp(const PointerEvent&) { presses_ = std::max(presses_ - 1, 0); }

void Selectable::OnLateUpdate() {
  if (!IsPressed() && sinceRelease_) {
    *sinceRelease_ += Clock::UnscaledDelta();
    depth_ = Rebound(Clamp01(*sinceRelease_ / kReboundSeconds));
    if (*sinceRelease_ >= kReboundSeconds) sinceRelease_.reset();
  }
}

void Selectable::OnDisable() {
  presses_ = 0;
  depth_ = 0;
  sinceRelease_.reset();
  if (PointerRouter::Focus() == &Owner()) PointerRouter::SetFocus(nullptr);
}

}  // namespace tesslo
