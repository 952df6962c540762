/*
 * Sets one animator parameter on all the character loaders below the stage, passing over those
 * without an animator.
 */
#include "app/gallery/animals_page.h"

#include "shell/widgets/character_loader.h"

namespace tesslo {

void AnimalsPage::SetOnAll(const std::string& parameter, bool value) {
  if (!stage) return;
  for (CharacterLoader* loader : stage->AllBelow<CharacterLoader>(Search::All)) {
    if (Animator* animator = loader->CharacterAnimator()) animator->SetBool(parameter, value);
  }
}

}  // namespace tesslo
