/// Controls whose handle is dragged along a track: the parent of the handle, or else of the fill.
#pragma once

#include "engine/ui/selectable.h"

namespace tesslo {

class Slider : public Selectable, public DragListener {
 public:
  enum class Direction { LeftToRight, BottomToTop };
  TESSLO_DESCRIBE_NESTED_ENUM(Direction, LeftToRight, BottomToTop)

  Slider();

  /// Kept from 0 to 1. Raises the event if the value changes.
  void SetValue(float newValue);
  void SetValueSilently(float newValue);
  /// Puts the fill and the handle in place; happens by itself in every frame.
  void Show();

  /// Its first value in a scene file; in code, use the setters.
  float value = 0;
  Direction direction = Direction::LeftToRight;
  /// Their anchors along the track follow the value.
  Ref<Object> fill;
  Ref<Object> handle;
  Event<float> onValueChanged;

  TESSLO_DESCRIBE(Slider, (Selectable), value, direction, fill, handle, onValueChanged, SetValue)

 protected:
  /// The share of the track that the handle's anchors span.
  virtual float HandleSpan() const { return 0; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnLateUpdate() override;

 private:
  Axis TrackAxis() const;
  std::optional<float> FractionAt(const PointerEvent& event) const;
  void Span(Object& part, float from, float to) const;

  /// From the pointer to the middle of a handle that was taken off centre.
  float grip_ = 0;
};

/// A slider whose handle is as long as the share of the content that shows.
class Scrollbar : public Slider {
 public:
  float size = 0.2f;

  TESSLO_DESCRIBE(Scrollbar, (Slider), size)

 private:
  float HandleSpan() const override { return Clamp01(size); }
};

}  // namespace tesslo
