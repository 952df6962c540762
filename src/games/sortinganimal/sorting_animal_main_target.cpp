/*
 * Lets the player drag an animal onto a field and settles where it ends up. OnCreate hooks into
 * the drag events and starts FindParts, which waits for the character to load before it collects
 * the shadows and the animator. A release searches the objects under the pointer for a field of
 * the animal's type: on a match Place moves the animal to its destination, otherwise GoBack
 * returns it to startPosition, which ReadyToPaly must have stored by then. The running manager
 * decides whether a drag counts and receives the result. Meanwhile OnUpdate counts down to hints
 * and idle movements.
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

using SortingAnimal::AfterDelay;
using SortingAnimal::kSoundSource;
using SortingAnimal::Manager;

using Records = CommonDataCollectionManager;

constexpr float kToPlace = 1;
constexpr float kTurnToPlace = 0.8f;
constexpr float kScaleToPlace = 0.5f;
constexpr float kNameAfter = 1;
constexpr float kGoBack = 0.5f;
constexpr float kShadowRise = 5;
constexpr int kDraggedQueue = 4000;
// Random::Int leaves out its upper bound, so the pause between idle movements is 10 to 19 whole
// seconds.
constexpr int kIdleMin = 10;
constexpr int kIdleMax = 20;
constexpr Tweens::Punch kHintPunch{.amount = Vec3(0.04f), .seconds = 0.5f, .vibrato = 2};

}  // namespace

// Child 0 is taken as the bubble and child 1, in Model(), as the character, so their order
// matters. The drag events are static and report other handlers too, which is why Acts() compares
// the handler.
void SortingAnimalMainTarget::OnCreate() {
  dragHandler = Owner().Get<DragHandler>();
  if (Owner().ChildCount() > 0) bubble = &Owner().Child(0);
  if (bubble) bubble->SetActive(false);
  DragHandler::OnPress.Add(this, &SortingAnimalMainTarget::OnPress);
  DragHandler::OnRelease.Add(this, [this](DragHandler* handler, Object*) { OnRelease(handler); });
  StartTask(FindParts());
}

void SortingAnimalMainTarget::OnDestroy() {
  DragHandler::OnPress.Remove(this);
  DragHandler::OnRelease.Remove(this);
}

void SortingAnimalMainTarget::SetMyType(const std::string& type) {
  myType = type;
  if (bubble) bubble->SetActive(type == "wateranimals");
}

Object* SortingAnimalMainTarget::Model() const {
  return Owner().ChildCount() > 1 ? &Owner().Child(1) : nullptr;
}

Task SortingAnimalMainTarget::FindParts() {
  co_await NextFrame();
  // The character may arrive some frames later; going on without its animator would leave the
  // lookups below with nothing to find.
  co_await Until([this] {
    const Object* model = Model();
    return model && model->FindBelow<CharacterLoader>(Search::All) &&
           model->FindBelow<CharacterLoader>(Search::All)->CharacterAnimator();
  });
  Object& model = *Model();
  Object* left = model.FindChild("ShadowPlane_Left");
  Object* right = model.FindChild("ShadowPlane_Right");
  shadowPlane = isLeft ? left : right;
  if (Object* other = isLeft ? right : left) other->SetActive(false);
  if (shadowPlane) shadowPlane->SetActive(false);
  shadowCreature = model.FindChild("Shadow");
  // The blob takes over the placement of the plane on this animal's side, so both shadows lie in
  // the same spot.
  if (shadowCreature && shadowPlane && shadowCreature->ChildCount() > 0) {
    Object& blob = shadowCreature->Child(0);
    blob.SetLocalScale(shadowPlane->LocalScale());
    blob.SetLocalPosition(shadowPlane->LocalPosition());
    blob.SetLocalRotation(shadowPlane->LocalRotation());
  }
  if (shadowCreature) shadowCreature->SetActive(false);
  shadowStage = model.FindChild("ShadowStage");
  animationController = model.FindBelow<CharacterLoader>(Search::All)->CharacterAnimator();
}

// Must run once the animal stands in its waiting place, since GoBack flies to this world position.
void SortingAnimalMainTarget::ReadyToPaly() { startPosition = Owner().WorldPosition(); }

// Both press and release need isDragging still set, so OnRelease clears that flag itself, after
// this check.
bool SortingAnimalMainTarget::Acts(const DragHandler* handler) const {
  const SortingAnimalGameManager* manager = Manager();
  return handler && handler == dragHandler.Get() && handler->isDragging && handler->Draggable() &&
         manager && !manager->IsAppearSequenceNow();
}

void SortingAnimalMainTarget::OnPress(DragHandler* handler) {
  if (!Acts(handler)) return;
  if (LineDataCollection* line = Manager()->LineDataCollection()) line->StartDataCollection();
  if (shadowPlane) shadowPlane->SetActive(false);
  if (shadowStage) shadowStage->SetActive(false);
  // Carried over everything else in the scene.
  for (MeshRenderer* mesh : Owner().AllBelow<MeshRenderer>(Search::All)) {
    mesh->OwnMaterial().queue = kDraggedQueue;
  }
}

void SortingAnimalMainTarget::OnRelease(DragHandler* handler) {
  if (!Acts(handler)) return;
  SortingAnimalGameManager& manager = *Manager();
  Log::Info("Mounse Up from [SortingAnimalMainTarget]");
  const MasterInfoTesslo2Sort& row = *manager.Mastertable();
  // Objects that are no field are passed over. A field of another type sounds the error and the
  // search goes on, so a matching field further down still wins; with no field at all the animal
  // goes back without that sound.
  for (const Hit& hit : Raycaster::HitsOfAll(Input::PointerPosition())) {
    auto* field = hit.object ? hit.object->Get<SortingAnimalField>() : nullptr;
    if (!field) continue;
    if (field->FieldType() != myType) {
      PlayOneShotSound(row.SoundWorng, kSoundSource);
      continue;
    }
    Log::Info("Ray cast find [SortingAnimalField] !");
    manager.CorrectAnswerState(field->fieldSide);
    // The parent is put in its final placement before Place() hangs the animal there and moves it
    // to local zero.
    if (destinationTransform && destinationParent) {
      const Object& placement = destinationTransform->Prototype();
      destinationParent->SetLocalRotation(placement.LocalRotation());
      destinationParent->SetLocalPosition(placement.LocalPosition());
      destinationParent->SetLocalScale(placement.LocalScale());
    }
    isFieldHit = true;
    break;
  }
  // Acts() refuses a handler that is not draggable, so the animal cannot be picked up in flight.
  // GoBack allows dragging again when it lands; Place does not, so a sorted animal stays put.
  handler->SetDraggable(false);
  handler->isDragging = false;
  if (isFieldHit) {
    Place();
  } else {
    StartTask(GoBack());
  }
  manager.DataCollectionSortingAnimal(manager.AnimalNameForDC(), animalName, isFieldHit);
}

void SortingAnimalMainTarget::Place() {
  isAffordanceAvailable = false;
  Object& holder = Owner();
  Tweens::SetPaused(holder, true);
  // Read while the animal still has its old parent; the scale tween below ends on this value.
  const Vec3 seenScale = holder.WorldScale();
  holder.SetParentKeepingWorld(destinationParent.Get());
  Tweens::MoveLocal(holder, Vec3(0), kToPlace).WithEase(Ease::OutQuart).OnComplete([this] {
    if (bubble) bubble->SetActive(false);
    if (shadowStage) shadowStage->SetActive(false);
  });
  StartTask(ShadowAlphaMod());
  Tweens::RotateLocal(holder, Vec3(0), kTurnToPlace);
  Tweens::Scale(holder, seenScale, kScaleToPlace);
  const MasterInfoTesslo2Sort& row = *Manager()->Mastertable();
  PlayOneShotSound(row.SoundGood, kSoundSource);
  // The animal may be destroyed within the second, so the action holds a Ref and checks it before
  // use.
  AfterDelay(kNameAfter, [target = Ref<SortingAnimalMainTarget>(this)] {
    if (!target) return;
    PlayOneShotSound(target->myNameSoundPath, kSoundSource);
    Records::AudioPlayed(target->animalName);
  });
}

Task SortingAnimalMainTarget::GoBack() {
  Object& holder = Owner();
  Tweens::SetPaused(holder, true);
  co_await Tweens::Move(holder, startPosition, kGoBack).WithEase(Ease::InQuad);
  if (shadowStage) shadowStage->SetActive(true);
  if (dragHandler) dragHandler->SetDraggable(true);
}

Task SortingAnimalMainTarget::ShadowAlphaMod() {
  ShaderFloatAccessor* accessor =
      shadowCreature ? shadowCreature->FindBelow<ShaderFloatAccessor>(Search::All) : nullptr;
  // Set to zero a frame before the shadow is switched on, so that it does not flash up at full
  // strength.
  if (accessor) accessor->Set(0);
  co_await NextFrame();
  if (shadowCreature) shadowCreature->SetActive(true);
  co_await Seconds(0.5f);
  for (float value = 0; accessor && value < 1;) {
    // At 5 per second the fade takes about 0.2 seconds; the cap makes the last value exactly 1.
    value = std::min(1.0f, value + kShadowRise * Clock::Delta());
    accessor->Set(value);
    co_await NextFrame();
  }
}

void SortingAnimalMainTarget::OnUpdate() {
  if (isAffordanceAvailable) {
    // Holding the animal keeps the countdown full, so a hint comes only after a whole delay
    // without dragging. The return also holds back the idle countdown.
    if (dragHandler && dragHandler->isDragging) {
      affordnaceTimaer = kAffordanceDelay;
      return;
    }
    affordnaceTimaer -= Clock::Delta();
    if (affordnaceTimaer <= 0) {
      StartTask(AffordanceState());
      if (const SortingAnimalGameManager* manager = Manager()) {
        PlayOneShotSound(manager->Mastertable()->SoundAllert, kSoundSource);
      }
      affordnaceTimaer = kAffordanceDelay;
    }
  }
  randomIdleCount -= Clock::Delta();
  if (randomIdleCount <= 0) {
    if (animationController) animationController->SetTrigger("Idle2");
    randomIdleCount = static_cast<float>(Random::Int(kIdleMin, kIdleMax));
  }
}

Task SortingAnimalMainTarget::AffordanceState() {
  co_await NextFrame();
  Object* model = Model();
  if (!model) co_return;
  co_await Tweens::PunchScale(*model, kHintPunch);
  // Looked up again because the model may have gone during the first punch.
  if (Model()) co_await Tweens::PunchScale(*Model(), kHintPunch);
}

}  // namespace tesslo
