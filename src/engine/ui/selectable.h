/// The base of the controls. It answers a press at once with a squash and a tint.
/// Squash and tint are applied only in drawing, so other code is free to set scale and colour.
#pragma once

#include "engine/input/pointer_listeners.h"
#include "engine/ui/graphic.h"

namespace tesslo {

class Selectable : public Component, public PressListener, public FocusListener {
 public:
  /// How it shows that it takes no tap: faded by `disabledColor`, or by the image on its object
  /// showing `disabledSprite`, untinted.
  enum class Transition { ColorTint, SpriteSwap };
  TESSLO_DESCRIBE_NESTED_ENUM(Transition, ColorTint, SpriteSwap)

  /// Raised when any control that is not `silent` is pressed.
  static Event<Ref<Selectable>>& OnAnyPressed();

  /// Active, `interactable`, and in no group that forbids it.
  bool IsInteractable() const;
  bool IsPressed() const { return presses_ > 0; }
  void SetInteractable(bool value) { interactable = value; }
  /// Takes the keyboard focus.
  void Select();

  /// What the canvas draws its object and all below with.
  float DrawnScale() const;
  Color DrawnTint() const;
  /// What the image on its object shows in place of its own sprite, if anything.
  const Sprite* SwappedSprite() const;

  bool interactable = true;
  /// How much it shrinks under a finger.
  float squash = 0.07f;
  Color pressedColor{0.93f, 0.93f, 0.93f, 1};
  Color disabledColor{1, 1, 1, 0.5f};
  Transition transition = Transition::ColorTint;
  /// With a sprite swap; none keeps the image's own.
  std::shared_ptr<Sprite> disabledSprite;
  bool silent = false;

  TESSLO_DESCRIBE(Selectable, (Component), interactable, squash, pressedColor, disabledColor,
                  transition, disabledSprite, silent, SetInteractable, Select)

 protected:
  // A subclass that overrides one of these calls it too.
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  bool IsRefusingInput() const override { return !IsInteractable(); }

  int presses_ = 0;
  /// From 0 at rest to 1 when pressed; it swings a little below 0 on the way back.
  float depth_ = 0;
  /// None once it is at rest again.
  std::optional<float> sinceRelease_;
};

}  // namespace tesslo
