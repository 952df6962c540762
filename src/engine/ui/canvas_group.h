/// Fades everything on its object and below, or takes it out of play.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  /// When false the controls within still catch the pointer, but do nothing.
  bool interactable = true;
  /// When false the pointer goes through.
  bool blocksRaycasts = true;

  TESSLO_DESCRIBE(CanvasGroup, (Component), alpha, interactable, blocksRaycasts)
};

}  // namespace tesslo
