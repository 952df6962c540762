/// Shows a localized text on its object, followed by dots that count to three over and over.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class PopupTextAni : public Component {
 public:
  std::string uiTextKey;

  TESSLO_DESCRIBE(PopupTextAni, (Component), uiTextKey)

 private:
  void OnEnable() override { StartTask(Animate()); }
  void OnDisable() override { StopAllTasks(); }
  Task Animate();
};

}  // namespace tesslo
