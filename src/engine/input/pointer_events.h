/// Offers the pointer's events on its object to scene files and to other objects' code. It takes
/// only the kinds that something listens to.
#pragma once

#include "engine/input/pointer_listeners.h"

namespace tesslo {

class PointerEvents : public Component,
                      public PressListener,
                      public ClickListener,
                      public DragListener {
 public:
  Event<PointerEvent> onDown;
  Event<PointerEvent> onUp;
  Event<PointerEvent> onClick;
  Event<PointerEvent> onBeginDrag;
  Event<PointerEvent> onDrag;
  Event<PointerEvent> onEndDrag;

  TESSLO_DESCRIBE(PointerEvents, (Component), onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag)

 private:
  bool WantsPress() const override { return onDown.HasListeners() || onUp.HasListeners(); }
  bool WantsClick() const override { return onClick.HasListeners(); }
  bool WantsDrag(const PointerEvent&) const override {
    return onBeginDrag.HasListeners() || onDrag.HasListeners() || onEndDrag.HasListeners();
  }
  void OnPointerDown(const PointerEvent& event) override { onDown.Invoke(event); }
  void OnPointerUp(const PointerEvent& event) override { onUp.Invoke(event); }
  void OnClick(const PointerEvent& event) override { onClick.Invoke(event); }
  void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Invoke(event); }
  void OnDrag(const PointerEvent& event) override { onDrag.Invoke(event); }
  void OnEndDrag(const PointerEvent& event) override { onEndDrag.Invoke(event); }
};

}  // namespace tesslo
