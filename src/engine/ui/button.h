/// A control that raises an event when it is tapped.
#pragma once

#include "engine/ui/selectable.h"

namespace tesslo {

class Button : public Selectable, public ClickListener {
 public:
  Event<> onClick;

  TESSLO_DESCRIBE(Button, (Selectable), onClick)

 protected:
  void OnClick(const PointerEvent&) override {
    if (IsInteractable()) onClick.Invoke();
  }
};

}  // namespace tesslo
