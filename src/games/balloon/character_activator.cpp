/*
 * Waits for the loader's OnLoad before it applies the flag to the object; without a loader it does
 * nothing.
 */
#include "games/balloon/character_activator.h"

#include "shell/widgets/character_loader.h"

namespace tesslo::TessloExerciseNumbersDino {

void CharacterActivator::OnCreate() {
  if (auto* loader = Owner().Get<CharacterLoader>()) {
    loader->OnLoad.Add(this, [this] { OnLoaded(); });
  }
}

void CharacterActivator::OnDestroy() {
  // Unhooked so that the loader cannot call a destroyed component.
  if (auto* loader = Owner().Get<CharacterLoader>()) loader->OnLoad.Remove(this);
}

void CharacterActivator::OnLoaded() { Owner().SetActive(activateWhenLoaded); }

}  // namespace tesslo::TessloExerciseNumbersDino
