/// The back button of an exercise's scene. Its first press stops the game through `onBack`,
/// records that the child went back and returns to the previous scene; later presses do nothing,
/// so a quick double tap cannot go back two screens or record twice.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class ExerciseBackButton : public Component {
 public:
  void GoBack();
  bool WasPressed() const { return isPressed; }

  /// The game's own stop: sounds and routines.
  Event<> onBack;

  TESSLO_DESCRIBE(ExerciseBackButton, (Component), onBack, GoBack)

 private:
  void OnCreate() override;

  bool isPressed = false;
};

}  // namespace tesslo
