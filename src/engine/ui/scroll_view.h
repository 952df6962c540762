/// Moves its content behind a viewport by drag, fling, wheel or scrollbar. The viewport needs a
/// Mask to clip, and a graphic to catch the pointer between the items.
#pragma once

#include "engine/ui/slider.h"

namespace tesslo {

class ScrollView : public Component, public DragListener, public WheelListener {
 public:
  enum class Movement { Elastic, Clamped, Unrestricted };
  TESSLO_DESCRIBE_NESTED_ENUM(Movement, Elastic, Clamped, Unrestricted)

  Object& Viewport() const { return viewport ? *viewport : Owner(); }
  /// (0, 0) shows the content's lower left corner, (1, 1) its upper right.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Axis axis, float position);
  void StopMovement() { velocity = Vec2(0); }
  bool IsDragging() const { return pointer_.has_value(); }

  Ref<Object> content;
  /// None for this object.
  Ref<Object> viewport;
  bool horizontal = true;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  /// About how many seconds it takes to spring back.
  float elasticity = 0.1f;
  /// Each is deactivated while everything fits.
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  /// Gets the normalized position.
  Event<Vec2> onValueChanged;
  /// Units a second.
  Vec2 velocity{0};

  TESSLO_DESCRIBE(ScrollView, (Component), content, viewport, horizontal, vertical, movement,
                  elasticity, horizontalScrollbar, verticalScrollbar, onValueChanged, StopMovement)

 protected:
  /// In the viewport's space. A list that recycles its cells answers with all that it stands for.
  virtual Rect ContentBounds() const;
  /// Moves the content without disturbing a drag, to make up for a cell that came or went.
  void ShiftContent(Vec2 offset);

  // A subclass that overrides one of these calls it too.
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  bool WantsDrag(const PointerEvent& event) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

 private:
  /// 1 along the axes that scroll, else 0.
  Vec2 FreeAxes() const { return Vec2(horizontal, vertical); }
  Scrollbar* Bar(Axis axis) const;
  Rect PaddedBounds() const;
  /// How far past its limits the content would be after `move`.
  Vec2 Overshoot(Vec2 move = Vec2(0)) const;
  void Move(Vec2 offset);
  void Coast(float seconds);
  void Report();

  std::optional<int> pointer_;
  Vec2 dragStartPoint_{0};
  Vec2 dragStartPosition_{0};
  Vec2 lastPosition_{0};
  std::optional<Vec2> reported_;
};

}  // namespace tesslo
