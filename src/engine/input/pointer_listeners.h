/// What an active component inherits to hear the pointer on its object's graphic or collider. An
/// event goes to the nearest object, from the one hit upwards, that has a listener for it.
#pragma once

#include "engine/input/input.h"
#include "engine/input/raycaster.h"

namespace tesslo {

/// A finger, or the mouse with its left button.
struct PointerEvent {
  static constexpr int kMouse = -1;

  /// The finger's id, or kMouse.
  int pointerId = kMouse;
  Vec2 position{0};
  /// Since the last frame.
  Vec2 delta{0};
  Vec2 pressPosition{0};
  /// In notches.
  Vec2 wheel{0};
  /// What is under the pointer, and what was at the press; `object` is none over nothing.
  Hit hit;
  Hit pressHit;
  /// The object that takes the drag, once it has begun.
  Ref<Object> dragged;
};

class PressListener {
 public:
  virtual ~PressListener() = default;
  virtual bool WantsPress() const { return true; }
  /// For InputTargets: it catches the pointer, but a tap would do nothing.
  virtual bool IsRefusingInput() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  /// Comes to the object that was pressed, wherever the pointer is by then; also when another
  /// object takes the press over as a drag.
  virtual void OnPointerUp(const PointerEvent&) {}
};

class ClickListener {
 public:
  virtual ~ClickListener() = default;
  virtual bool WantsClick() const { return true; }
  /// Pressed and released on this object, with no drag taken by another in between.
  virtual void OnClick(const PointerEvent&) = 0;
};

class DragListener {
 public:
  virtual ~DragListener() = default;
  /// Asked once the pointer has moved far enough. False passes the drag upwards.
  virtual bool WantsDrag(const PointerEvent&) const { return true; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

class DropListener {
 public:
  virtual ~DropListener() = default;
  /// A drag ends over this object; comes before the dragged object's OnEndDrag.
  virtual void OnDrop(const PointerEvent&) = 0;
};

class WheelListener {
 public:
  virtual ~WheelListener() = default;
  virtual void OnWheel(const PointerEvent&) = 0;
};

/// A press gives the focus to the nearest such listener, or to nothing.
class FocusListener {
 public:
  virtual ~FocusListener() = default;
  virtual void OnFocus() {}
  virtual void OnFocusLost() {}
};

}  // namespace tesslo
