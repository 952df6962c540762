/*
 * Moves a hand from the shelf's first group to the bridge, again and again until useTuto is
 * cleared. OnUpdate gathers waiting time while adding is on and no run is under way, then
 * StartTutorial launches MoveHand as a task. That task raises `moving`, which stops the timer, so
 * the next wait is counted from the end of a run.
 */
#include "games/logbridge/addition_tutorial.h"

#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "games/common/cursor.h"
#include "games/logbridge/addition_game_manager.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"

namespace tesslo::TessloExerciseLogBridge {
namespace {

constexpr float kHandPace = 2.5f;
// In screen units. Easing by shares never quite reaches the target, so a small distance must count
// as arrival.
constexpr float kHandArrived = 5;

std::optional<Vec2> ScreenPointOf(Vec3 worldPoint) {
  const Camera* camera = Camera::Main();
  if (!camera) return std::nullopt;
  return Vec2(camera->WorldToScreen(worldPoint));
}

void PlaceAt(Object& object, Vec2 screenPoint) {
  Object* parent = object.Parent();
  if (!parent) return;
  // The screen point is converted into the parent's space because the position set is local; z is
  // kept.
  if (const auto local = ScreenToLocal(*parent, screenPoint, CameraOf(object))) {
    object.SetLocalPosition(Vec3(*local, object.LocalPosition().z));
  }
}

}  // namespace

void AdditionTutorial::OnStart() {
  SetTutorialInfo();
  ShowHand(false);
}

bool AdditionTutorial::SetTutorialInfo() {
  if (AppManager::instance && !GlobalStateData::IsTutorial()) {
    Owner().SetActive(false);
    return false;
  }
  useTuto = true;
  if (!hand && Owner().ChildCount() > 0) hand = &Owner().Child(0);
  return true;
}

void AdditionTutorial::ShowHand(bool shown) {
  if (!hand) return;
  hand->SetActive(shown);
  if (auto* cursor = hand->Get<Cursor>(); cursor && shown) {
    cursor->SetCursor(Cursor::eCursorType::Drag, 0);
  }
}

void AdditionTutorial::OnUpdate() {
  const AdditionGameManager* manager = AdditionGameManager::Instance();
  if (!useTuto || moving || !manager || !manager->bridge ||
      manager->bridge->CurrentEducationType() != Education::Add) {
    return;
  }
  fTime += Clock::Delta();
  if (fTime <= fWaitTime) return;
  fTime = 0;
  StartTutorial();
}

void AdditionTutorial::StartTutorial() {
  if (SetTutorialInfo()) StartTask(MoveHand());
}

Task AdditionTutorial::MoveHand() {
  AdditionGameManager* manager = AdditionGameManager::Instance();
  if (!manager || !manager->logCreator || !manager->bridge || !hand) co_return;
  moving = true;
  // Only the first run holds the groups still, so only it gives them back: a later run must not
  // free the input while a group is in flight.
  const bool holdsInput = isFirstTuto;
  if (holdsInput) manager->canClick = false;
  const auto from = ScreenPointOf(manager->logCreator->GetFirstLogPosition());
  const auto to = ScreenPointOf(manager->bridge->GetBridgePosition());
  if (from && to) {
    Vec2 at = *from;
    PlaceAt(*hand, at);
    ShowHand(true);
    while (glm::distance(at, *to) > kHandArrived && useTuto) {
      co_await NextFrame();
      // The clamp keeps a slow frame from overshooting: 0.5 seconds gives 1.25, which becomes 1
      // and lands on the target.
      at = glm::mix(at, *to, std::clamp(Clock::Delta() * kHandPace, 0.0f, 1.0f));
      PlaceAt(*hand, at);
    }
  }
  ShowHand(false);
  // Looked up afresh, as the manager may have gone during the awaited frames.
  if (AdditionGameManager* still = AdditionGameManager::Instance(); still && holdsInput)
    still->canClick = true;
  isFirstTuto = false;
  moving = false;
}

}  // namespace tesslo::TessloExerciseLogBridge
