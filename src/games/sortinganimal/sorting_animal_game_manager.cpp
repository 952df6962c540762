/*
 * Runs a sorting round from the row to the outro. Creation checks the row, builds a holder in the
 * basket for each animal and queues them; the start step sets up the intro, and the appearance
 * task waits for its end before the basket brings up the first animal or pair. From then on the
 * count of placed animals decides between waiting for the partner, fetching the next from the
 * queue and ending the game. A row that fails the check leaves the started flag down, and the
 * later steps then neither play nor record anything.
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
using SortingAnimal::SortRow;

using Records = CommonDataCollectionManager;

constexpr char kRowName[] = "MasterInfoTesslo2Sort";
constexpr char kModels[] = "Exercise_SortingAnimal_mainCharacters";
constexpr char kFallbackModel[] = "catDummy";
constexpr Vec3 kParked{0, 100, 0};
constexpr float kPairSpread = 0.3f;
constexpr float kFieldOutro = 2.5f;
constexpr float kFirstAppear = 5;
constexpr float kNextAppear = 2;
constexpr float kBasketMove = 1.2f;
constexpr float kJumpForward = -2;
constexpr float kJumpMove = 0.55f;
constexpr float kJumpDelay = 0.3f;
constexpr float kJumpSoundAfter = 0.3f;
constexpr float kAfterJump = 0.25f;
constexpr float kBeforeLeaving = 1;
constexpr float kAfterLowering = 1.5f;
// One way there and back takes 1 + 0.2 + 0.5 = 1.7 s, so play begins about 0.3 s into the hand's
// move to the second field.
constexpr float kPlayDuringTutorial = 2;
// In the ending the fields speak at 2.5 s and 4 s, and the right title blinks until about 5 s. The
// outro is asked for at 4.5 s with a delay of 1 s, so it comes after both.
constexpr float kOutroAfter = 4.5f;
constexpr float kOutroDelay = 1;

}  // namespace

void SortingAnimalGameManager::OnCreate() {
  if (!instance) instance = this;
  mastertable = SortRow();
  if (!mastertable) {
    Log::Error("not found {} : {}", kRowName, GlobalStateData::exerciseInfo.exerciseID);
    return LeaveExercise();
  }
  if (const auto problem = RowProblem()) {
    Log::Error("{} {} cannot be played: {}", kRowName, mastertable->Tesslo2SortMid, *problem);
    mastertable = nullptr;
    return LeaveExercise();
  }
  // Set only once the row has passed: without it OnStart does nothing and OnDestroy records no
  // end.
  isStarted = true;
  if (timer) timer->Initialize(maxTimeCount);
  if (tutorialHand) tutorialHand->SetActive(false);
  // Rescaled before TargetInitialize adds the holders to the basket, while Child(0) cannot be one
  // of them.
  if (SortingAnimal::IsPairMode(mastertable->SortCategory)) {
    if (basket && basket->ChildCount() > 0) basket->Child(0).SetLocalScale(basketScaleForAdults);
    if (stage && stage->ChildCount() > 0) stage->Child(0).SetLocalScale(stageScaleForAdults);
  }
  TargetInitialize();
  isAppearSequenceNow = true;
  lineDataCollection = Owner().Get<tesslo::LineDataCollection>();
  if (backButton) {
    backButton->onBack.Add(this, [this] {
      // No animal can be taken or placed any more, and nothing more plays.
      isAppearSequenceNow = true;
      StopAllTasks();
      // The fields run tasks of their own, so each field has to stop its own as well.
      for (SortingAnimalField* field : Scenes::FindAll<SortingAnimalField>(Search::All)) {
        field->StopAllTasks();
      }
      SoundManager::AllStop();
    });
  }
}

std::optional<std::string> SortingAnimalGameManager::RowProblem() const {
  const MasterInfoTesslo2Sort& row = *mastertable;
  const auto side = [&](int index) {
    return SortingAnimal::ReadSide(TextAt(row.SortObject, index, "SortObject"),
                                   TextAt(row.SoundKeywordSingle, index, "SoundKeywordSingle"));
  };
  // Both sides must be there, because TargetInitialize indexes 0 and 1 of these lists unchecked.
  if (row.SortObject.size() < 2 || row.SoundKeywordSingle.size() < 2) return "fewer than two sides";
  return SortingAnimal::RowProblem({.categories = row.SortCategory,
                                    .left = side(0),
                                    .right = side(1),
                                    .pictures = row.SortBgImg.size(),
                                    .kindSounds = row.SoundKeywordPlural.size(),
                                    .leftPlaces = leftDestinations.size(),
                                    .rightPlaces = rightDestinations.size()});
}

void SortingAnimalGameManager::TargetInitialize() {
  const MasterInfoTesslo2Sort& row = *mastertable;
  MakeTargets(row.SortObject[0], row.SoundKeywordSingle[0], 0, leftDestinations, true);
  // The left count is the border in the queue: with 3 animals on each side, 0 to 2 are left and 3
  // to 5 are right.
  const size_t leftCount = targetAnimal.size();
  MakeTargets(row.SortObject[1], row.SoundKeywordSingle[1], 1, rightDestinations, false);
  targetTatalCount = static_cast<int>(targetAnimal.size());
  if (SortingAnimal::IsPairMode(row.SortCategory)) {
    isAdultBaby = true;
    const std::vector<Ref<SortingAnimalMainTarget>> left(targetAnimal.begin(),
                                                         targetAnimal.begin() + leftCount);
    const std::vector<Ref<SortingAnimalMainTarget>> right(targetAnimal.begin() + leftCount,
                                                          targetAnimal.end());
    // MainTargetSetting pops two at a time in this mode, so an adult and its baby have to lie next
    // to each other.
    const auto paired = SortingAnimal::Paired(left, right);
    targetAnimal.assign(paired.begin(), paired.end());
  } else {
    Shuffle(targetAnimal);
  }
  MainTargetSetting();
}

// Builds one holder per name and appends it to the queue. Sounds and destinations are indexed
// unchecked by the name's position, so RowProblem has to come first. For the name "cat" and the
// kind "pets" on the left, it loads cat_pets as the model and cat_Destination_pets_Left as the
// destination template, both under kModels.
void SortingAnimalGameManager::MakeTargets(const std::string& names, const std::string& sounds,
                                           int category,
                                           const std::vector<Ref<Object>>& destinations,
                                           bool isLeft) {
  const MasterInfoTesslo2Sort& row = *mastertable;
  const SortingAnimal::SideAnimals side = SortingAnimal::ReadSide(names, sounds);
  const std::string& kind = row.SortCategory[category];
  for (size_t i = 0; i < side.names.size() && targetPrefab && basket; ++i) {
    const std::string& name = side.names[i];
    Object& holder = targetPrefab->Instantiate(basket.Get());
    // Waiting animals are parked 100 units up in the basket's space until MainTargetSetting moves
    // them in.
    holder.SetLocalPosition(kParked);
    auto* target = holder.Get<SortingAnimalMainTarget>();
    if (!target) continue;
    target->animalName = name;
    target->SetMyType(kind);
    target->destinationParent = destinations[i];
    target->destinationTransform = Resources::Load<Template>(
        fmt::format("{}/{}_Destination_{}_{}", kModels, name, kind, isLeft ? "Left" : "Right"));
    target->isLeft = isLeft;
    target->myNameSoundPath = side.sounds[i];
    auto model = Resources::Load<Template>(fmt::format("{}/{}_{}", kModels, name, kind));
    if (!model) {
      Log::Error("There are No animal object to load Name is [{}_{}]", name, kind);
      model = Resources::Load<Template>(fmt::format("{}/{}", kModels, kFallbackModel));
    }
    if (model) {
      Object& copy = model->Instantiate(&holder);
      copy.Add<ShadowCreator>([](ShadowCreator& shadow) { shadow.newMaterial = true; });
    }
    targetAnimal.emplace_back(target);
    animalNameForDC.push_back(name);
  }
}

void SortingAnimalGameManager::MainTargetSetting() {
  if (targetAnimal.empty()) return;
  mainTarget = targetAnimal.front();
  targetAnimal.pop_front();
  if (!isAdultBaby) {
    if (mainTarget) mainTarget->Owner().SetLocalPosition(Vec3(0));
    return;
  }
  mainBabyTarget = targetAnimal.empty() ? nullptr : targetAnimal.front();
  if (!targetAnimal.empty()) targetAnimal.pop_front();
  // A coin toss decides who stands where: 1 puts the adult at x 0.3 and the baby at -0.3, and -1
  // swaps them. Each model's own x offset is mirrored along with it.
  const float side = Random::Chance() ? 1.0f : -1.0f;
  for (const auto& [target, x] :
       {std::pair{mainTarget, kPairSpread * side}, {mainBabyTarget, -kPairSpread * side}}) {
    if (!target) continue;
    target->Owner().SetLocalPosition(Vec3(x, 0, 0));
    if (target->Owner().ChildCount() > 1) {
      Object& model = target->Owner().Child(1);
      Vec3 at = model.LocalPosition();
      at.x *= side;
      model.SetLocalPosition(at);
      // The touch box stays over the animal, wherever its model stands in the holder.
      if (auto* box = target->Owner().Get<BoxCollider>()) box->center.x = at.x;
    }
  }
}

void SortingAnimalGameManager::OnStart() {
  if (!isStarted) return;
  CheckTutorial();
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::zurl, mastertable->IntroSentence,
                               mastertable->OutroSentence, mastertable->IntroSentenceAudio,
                               mastertable->OutroSentenceAudio, introOver);
  PlaySound(mastertable->SoundBG, true, kSoundSource);
  StartTask(Play());
}

void SortingAnimalGameManager::CheckTutorial() {
  if (!AppManager::instance) {
    Log::Info("No Appmanager so can't check tutorial state");
    isFirstGame = false;
    return;
  }
  isFirstGame = ExerciseHelper::IsUnclearedInStartedLesson();
}

Task SortingAnimalGameManager::Play() {
  co_await introOver;
  co_await AppearAnimal(kFirstAppear);
}

Task SortingAnimalGameManager::Lift(Ref<SortingAnimalMainTarget> target) {
  if (!target) co_return;
  if (Animator* animator = target->AnimationController()) animator->SetTrigger("jump");
  Tweens::MoveLocal(target->Owner(), Tweens::Axis::Z, kJumpForward, kJumpMove)
      .WithDelay(kJumpDelay);
  AfterDelay(kJumpSoundAfter, [manager = Ref<SortingAnimalGameManager>(this),
                               jump = SoundAt(mastertable->SoundDownUp, 2, "SoundDownUp")] {
    if (manager) PlayOneShotSound(jump, kSoundSource);
  });
  co_await Seconds(kAfterJump);
}

Task SortingAnimalGameManager::AppearAnimal(float delay) {
  co_await Seconds(delay);
  if (!mainTarget || !basket) co_return;
  // Entry 1 is the raised height and entry 0 the lowered one; a missing entry counts as 0.
  const auto basketAt = [&](size_t index) {
    return index < basketDetinationPos.size() ? basketDetinationPos[index] : 0.0f;
  };
  // The animator is there only once the model has been built; without it Lift would skip the
  // jump's trigger.
  co_await Until([this] { return mainTarget->AnimationController() != nullptr; });
  Tweens::Move(*basket, Tweens::Axis::Y, basketAt(1), kBasketMove).WithEase(Ease::InOutQuad);
  PlayOneShotSound(SoundAt(mastertable->SoundDownUp, 0, "SoundDownUp"), kSoundSource);
  co_await Seconds(kBasketMove);
  co_await Lift(mainTarget);
  if (isAdultBaby && mainBabyTarget) co_await Lift(mainBabyTarget);
  // The last jump still needs 0.6 s when Lift returns, so 1 s lets it land before the animal
  // changes its parent.
  co_await Seconds(kBeforeLeaving);
  for (const Ref<SortingAnimalMainTarget>& target : {mainTarget, mainBabyTarget}) {
    if (!target || (target == mainBabyTarget && !isAdultBaby)) continue;
    // Detached with its world place kept, or the animal would go back down with the basket.
    target->Owner().SetParentKeepingWorld(nullptr);
    target->ReadyToPaly();
  }
  Tweens::Move(*basket, Tweens::Axis::Y, basketAt(0), kBasketMove).WithEase(Ease::InOutQuad);
  PlayOneShotSound(SoundAt(mastertable->SoundDownUp, 1, "SoundDownUp"), kSoundSource);
  co_await Seconds(kAfterLowering);
  // Only the first appearance passes through BeginPlay, which starts the timer and the signs; a
  // later one just frees its own animals.
  if (isFirstGame && isFirstAppear) {
    isFirstAppear = false;
    co_await Tutorial();
    co_return;
  }
  if (isFirstAppear) {
    isFirstAppear = false;
    BeginPlay();
    co_return;
  }
  for (const Ref<SortingAnimalMainTarget>& target : {mainTarget, mainBabyTarget}) {
    if (!target || (target == mainBabyTarget && !isAdultBaby)) continue;
    if (DragHandler* drag = target->Drag()) drag->SetDraggable(true);
    target->SetAffordanceAvailable(true);
  }
}

// Shows the hand's way to each field and back, left first. Without the hand or one of the two
// marks play begins at once, since this task is what leads to BeginPlay in a first game.
Task SortingAnimalGameManager::Tutorial() {
  Object* left = Scenes::FindObject("LeftTutDestination", Search::All);
  Object* right = Scenes::FindObject("RightTutDestination", Search::All);
  if (!tutorialHand || !left || !right) {
    BeginPlay();
    co_return;
  }
  Object& hand = *tutorialHand;
  hand.SetActive(true);
  const Vec3 start = hand.LocalPosition();
  co_await Seconds(0.5f);
  // Play begins while the hand still shows the second way.
  Tweens::Run(hand, kPlayDuringTutorial, [](float) {}).OnComplete([this] { BeginPlay(); });
  for (Object* target : {left, right}) {
    co_await Tweens::MoveLocal(hand, target->LocalPosition(), 1).WithEase(Ease::OutQuart);
    co_await Seconds(0.2f);
    co_await Tweens::MoveLocal(hand, start, 0.5f);
  }
  hand.SetActive(false);
}

void SortingAnimalGameManager::BeginPlay() {
  isAppearSequenceNow = false;
  if (timer) timer->StartTimer();
  PlayOneShotSound(mastertable->SoundStart, kSoundSource);
  // The baby comes along in a pair, or the pair could never be finished.
  for (const Ref<SortingAnimalMainTarget>& target : {mainTarget, mainBabyTarget}) {
    if (!target || (target == mainBabyTarget && !isAdultBaby)) continue;
    if (DragHandler* drag = target->Drag()) drag->SetDraggable(true);
    target->SetAffordanceAvailable(true);
  }
  for (SortingAnimalField* field : Scenes::FindAll<SortingAnimalField>(Search::All)) {
    field->EnableSign();
  }
}

// In a pair round of 4 animals, count 1 waits for the partner, 2 calls up the next pair, 3 waits
// again and 4 ends the game. Without pairs, each placement before the last brings the next animal.
void SortingAnimalGameManager::CorrectAnswerState(FieldSide) {
  ++correctCount;
  if (correctCount >= targetTatalCount) {
    Log::Info("All animals is correct! Game is End");
    if (timer) timer->StopTimer();
    StartTask(EndGame());
    for (SortingAnimalField* field : Scenes::FindAll<SortingAnimalField>(Search::All)) {
      // Started on the field itself, so the back button ends it along with the field's other
      // tasks.
      field->StartTask(field->StartSequence(kFieldOutro));
    }
    return;
  }
  if (!isAdultBaby || correctCount % 2 == 0) {
    MainTargetSetting();
    StartTask(AppearAnimal(kNextAppear));
  }
}

Task SortingAnimalGameManager::EndGame() {
  // Set before the wait, so leaving during the ending still records a finished exercise.
  isComplete = true;
  Records::GoalAchieved();
  co_await Seconds(kOutroAfter);
  // The timer was stopped at the last placement, so the 4.5 s wait is not part of the time;
  // without a timer it is 0.
  const int seconds = timer ? timer->CurrentTime() : 0;
  SequenceManager::S_Outro(std::vector{ExerciseTimer::FormatTime(seconds)}, kOutroDelay);
}

void SortingAnimalGameManager::DataCollectionSortingAnimal(
    const std::vector<std::string>& questionInfo, const std::string& interactionWord,
    bool isCorrect) {
  DataCollection_SortingAnimal record{
      .questionInfo = questionInfo, .interactedWord = interactionWord, .isCorrect = isCorrect};
  if (lineDataCollection) record.line = lineDataCollection->GetLineData();
  RecordAnswer(record);
}

void SortingAnimalGameManager::WatchMeIfYouWant() {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  for (const auto* list : {&leftDestinations, &rightDestinations}) {
    for (const Ref<Object>& destination : *list) {
      if (!destination) continue;
      // The animals face -z, so that is the side turned to the camera.
      const Vec3 toCamera = camera->Owner().WorldPosition() - destination->WorldPosition();
      // A destination exactly at the camera has no direction, and normalizing a zero vector would
      // give an invalid rotation.
      if (glm::length(toCamera) <= 0) continue;
      destination->SetWorldRotation(glm::quatLookAt(glm::normalize(toCamera), Vec3(0, 1, 0)));
    }
  }
}

void SortingAnimalGameManager::OnDestroy() {
  if (isStarted && mastertable) RecordExerciseEnd(isComplete, mastertable->Version);
  if (instance.Get() == this) instance = nullptr;
}

}  // namespace tesslo
