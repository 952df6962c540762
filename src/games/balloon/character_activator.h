/// Shows or hides the figure that a character loader on the same object has built, once it is
/// built: the numbers review's dinosaur watches the balloons only when the scene wants it.
#pragma once

#include "engine/scene/component.h"

namespace tesslo::TessloExerciseNumbersDino {

class CharacterActivator : public Component {
 public:
  bool activateWhenLoaded = true;

  TESSLO_DESCRIBE(CharacterActivator, (Component), activateWhenLoaded)

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnLoaded();
};

}  // namespace tesslo::TessloExerciseNumbersDino
