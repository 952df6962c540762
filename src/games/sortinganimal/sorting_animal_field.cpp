/*
 * Runs one field of the sorting game: its picture and title, the spoken name of its kind, and the
 * sign that repeats it. The side picks element 0 or 1 of the row's lists. The same timed sequence
 * serves the intro and the manager's ending, and a tapped sign is dead until its sound is over.
 * Without a row the field starts no sequence.
 */
#include "games/sortinganimal/sorting_animal_game_manager.h"

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/input/raycaster.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "games/common/exercise_game.h"
#include "games/common/exercise_helper.h"
#include "games/sortinganimal/sorting_animal_rule.h"
#include "games/sortinganimal/sorting_animal_shared.h"
#include "learning/datacollection/record_answer.h"
#include "learning/sequence_manager.h"
#include "shell/app_manager.h"
#include "shell/sound_manager.h"
#include "shell/util/common_extension.h"
#include "shell/util/sound_shortcuts.h"
#include "shell/widgets/character_loader.h"
#include "shell/widgets/effects.h"

namespace tesslo {
namespace {

using SortingAnimal::kSoundSource;
using SortingAnimal::Manager;
using SortingAnimal::SortRow;

using Records = CommonDataCollectionManager;

constexpr float kFieldIntro = 4;
// Staggers the two names: in the intro the left field speaks at 4 s, the right one at 5.5 s.
constexpr float kRightFieldLater = 1.5f;

}  // namespace

void SortingAnimalField::OnCreate() {
  mastertable = SortRow();
  if (signPanelButton) signPanelButton->SetInteractable(false);
  if (!mastertable) return;
  const int side = fieldSide == FieldSide::LEFT ? 0 : 1;
  fieldType = TextAt(mastertable->SortCategory, side, "SortCategory");
  const std::string picture = TextAt(mastertable->SortBgImg, side, "SortBgImg");
  if (fieldImage && !picture.empty()) {
    fieldImage->sprite =
        Resources::Load<Sprite>(fmt::format("sorting_{}/{}", mastertable->Tesslo2SortMid, picture));
    if (!fieldImage->sprite) Log::Error("the field's picture {} is missing", picture);
  }
  if (titleText) titleText->text = SortingAnimal::FieldTitle(fieldType);
}

void SortingAnimalField::OnStart() {
  if (mastertable) StartTask(StartSequence(kFieldIntro));
}

// Reads the row without a check, so callers need one first. A side with no entry gets an empty
// string, static so that the returned reference stays valid.
const std::string& SortingAnimalField::KindSound() const {
  static const std::string kNone;
  const int side = fieldSide == FieldSide::LEFT ? 0 : 1;
  const auto& sounds = mastertable->SoundKeywordPlural;
  return side < static_cast<int>(sounds.size()) ? sounds[side] : kNone;
}

Task SortingAnimalField::StartSequence(float delay) {
  co_await Seconds(delay);
  if (fieldSide == FieldSide::RIGHT) co_await Seconds(kRightFieldLater);
  PlayOneShotSound(KindSound(), kSoundSource);
  Records::AudioPlayed(fieldType);
  StartTask(TextAlphaAffordacneEffect());
  const SortingAnimalGameManager* manager = Manager();
  // During the intro the manager's flag is still up, so the sign waits for BeginPlay; in the
  // ending the flag is down and the sign comes on here.
  if (manager && !manager->IsAppearSequenceNow()) EnableSign();
}

Task SortingAnimalField::TextAlphaAffordacneEffect() {
  if (!titleText) co_return;
  Text& title = *titleText;
  // Two blinks of 0.5 s each, out and back in, so the title ends opaque after 1 s.
  for (const auto [alpha, seconds] :
       {std::pair{0.0f, 0.3f}, {1.0f, 0.2f}, {0.0f, 0.3f}, {1.0f, 0.2f}}) {
    co_await Tweens::Value(title, title.color, title.color.WithAlpha(alpha), seconds);
  }
  Records::TextDisplayed(title.text);
}

void SortingAnimalField::EnableSign() {
  if (signPanelButton) signPanelButton->SetInteractable(true);
}

void SortingAnimalField::SignPanelClicked() {
  if (!mastertable || !signPanelButton || !signPanelButton->IsInteractable()) return;
  // Switched off before the sound starts, so the check above drops further taps until SaySign
  // turns it on again.
  signPanelButton->SetInteractable(false);
  StartTask(SaySign());
}

Task SortingAnimalField::SaySign() {
  Records::AudioPlayed(fieldType);
  // The sign waits on its own sound, so that no other delayed action can leave it dead.
  co_await PlayOneShotSoundToEnd(KindSound(), kSoundSource);
  EnableSign();
}

void SortingAnimalField::OnDestroy() { SoundManager::AllStop(); }

}  // namespace tesslo
