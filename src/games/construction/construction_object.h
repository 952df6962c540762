/// The finished model of a keyword. A tap that does not turn it plays its "touch" animation and
/// its sparkles.
#pragma once

#include "engine/anim/animator.h"
#include "engine/input/pointer_listeners.h"

namespace tesslo::Construction {

class ConstructionObject : public Component, public PressListener, public ClickListener {
 public:
  void OnPointerDown(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;

  /// Given to the animator of the model's child, in place of its own.
  std::shared_ptr<AnimatorController> overController;
  Ref<Animator> anim;

  TESSLO_DESCRIBE(ConstructionObject, (Component), overController)

 private:
  void OnCreate() override;

  bool isClick = false;
  Vec2 clickPosition{0};
};

}  // namespace tesslo::Construction
