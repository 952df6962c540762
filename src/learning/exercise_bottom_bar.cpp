/*
 * Moves two rows of objects between a start point and the places they had in the scene. OnStart
 * records those places and sends both rows to their start points; ShowBottomBar then runs Show as
 * a task that tweens the chosen rows back. Placing and showing both go through StopShow first, so
 * one show at most moves the objects.
 */
#include "learning/exercise_bottom_bar.h"

#include "content/bundles/resources.h"
#include "shell/sound_manager.h"

namespace tesslo {
namespace {

constexpr float kBarSeconds = 0.8f;
constexpr float kIconSeconds = 1.5f;
constexpr std::string_view kIconSound = "Tesslosound/quiz_ui_object_4pcs";

bool HasBars(ExerciseBottomBar::UIType type) { return type != ExerciseBottomBar::UIType::Icon; }
bool HasIcons(ExerciseBottomBar::UIType type) { return type != ExerciseBottomBar::UIType::Bar; }

void PlaceAll(const std::vector<Ref<Object>>& objects, const Ref<Object>& startPoint) {
  if (!startPoint) return;
  for (const Ref<Object>& object : objects) {
    if (object) object->SetLocalPosition(startPoint->LocalPosition());
  }
}

}  // namespace

void ExerciseBottomBar::OnStart() {
  for (const Ref<Object>& bar : UI_BarList) {
    // An empty slot still gets an entry, so that index i means the same bar in both lists.
    resultBarPositions.push_back(bar ? bar->LocalPosition() : Vec3(0));
  }
  for (const Ref<Object>& icon : UI_IconList) {
    resultIconPositions.push_back(icon ? icon->LocalPosition() : Vec3(0));
  }
  // Must come after the places are recorded, since it moves the objects away from them.
  InitializePositions(UIType::All);
}

void ExerciseBottomBar::InitializePositions(UIType type) {
  StopShow();
  if (HasBars(type)) PlaceAll(UI_BarList, startPointForBar);
  if (HasIcons(type)) PlaceAll(UI_IconList, startPointForIcon);
}

void ExerciseBottomBar::ShowBottomBar(UIType type) {
  StopShow();
  currentUiType = type;
  show_ = StartTask(Show());
}

void ExerciseBottomBar::StopShow() {
  show_.Stop();
  // The tweens outlast the task that started them, so stopping the task alone would leave objects
  // moving.
  for (const Tween& move : moves_) move.Kill();
  moves_.clear();
}

Task ExerciseBottomBar::Show() {
  const UIType type = currentUiType;
  if (HasBars(type)) {
    for (size_t i = 0; i < UI_BarList.size() && i < resultBarPositions.size(); ++i) {
      if (!UI_BarList[i]) continue;
      moves_.push_back(
          Tweens::MoveLocal(*UI_BarList[i], Tweens::Axis::Y, resultBarPositions[i].y, kBarSeconds)
              .WithEase(Ease::OutBack));
    }
    if (type == UIType::Bar) co_return;
  }
  // Icons wait 0.8 seconds for the bars to rise, and as long when they are shown alone.
  co_await Seconds(kBarSeconds);
  for (size_t i = 0; i < UI_IconList.size() && i < resultIconPositions.size(); ++i) {
    if (!UI_IconList[i]) continue;
    moves_.push_back(
        Tweens::MoveLocal(*UI_IconList[i], Tweens::Axis::X, resultIconPositions[i].x, kIconSeconds)
            .WithEase(Ease::OutQuart));
  }
  if (const auto clip = Resources::Load<AudioClip>(kIconSound)) {
    SoundManager::PlayOneShot(clip, 1, SoundManager::kVoiceSource);
  }
}

}  // namespace tesslo
