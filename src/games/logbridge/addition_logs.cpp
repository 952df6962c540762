/*
 * Builds the shelf of log groups and carries a group through press, drag and release. The creator
 * draws the groups, lays them out and has them remember where they stand; a released group then
 * glides back to that place or lands on the bridge. Landing passes control to the manager, which
 * may rebuild or clear the shelf while the group's own call or task is still running, so what is
 * needed afterwards is copied or fetched again. The manager's canClick gates both the pointer
 * handlers and the hint timer.
 */
#include "games/logbridge/addition_logs.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/screen.h"
#include "games/common/swap_shuffle.h"
#include "games/logbridge/addition_game_manager.h"

namespace tesslo::TessloExerciseLogBridge {
namespace {

constexpr float kGroupHeight = 2;
constexpr float kShelfDepth = -5;
constexpr float kShelfLift = 4.5f;
constexpr float kRaftHeight = 2.5f;
constexpr float kRaftDepth = 0.5f;
constexpr float kArrived = 0.02f;
constexpr float kReturnPace = 7;
constexpr float kLandingPace = 5;

// Depth is left out because GlideToward brings x and y to the target but not z; a full distance
// might never fall to kArrived.
float PlaneDistance(Vec3 a, Vec3 b) { return glm::length(Vec2(a) - Vec2(b)); }

/// One step of a glide toward `target` in the screen's plane, at the object's own depth.
void GlideToward(Object& object, Vec3 target, float pace) {
  const Vec3 at = object.WorldPosition();
  // A share of the remaining way, so the glide slows as it nears the target: 0.02 s at pace 5
  // covers a tenth. The clamp makes a long frame land on the target instead of overshooting it.
  const float factor = std::clamp(Clock::Delta() * pace, 0.0f, 1.0f);
  const Vec2 moved = glm::mix(Vec2(at), Vec2(target), factor);
  object.SetWorldPosition(Vec3(moved, at.z));
  const Vec3 local = object.LocalPosition();
  object.SetLocalPosition(Vec3(local.x, local.y, 0));
}

}  // namespace

// The shelf.

int AdditionInstanceCreator::TotalLogs() const {
  int total = 0;
  for (const LogGroup& group : questCounts) total += group.answerCount;
  return total;
}

void AdditionInstanceCreator::CreateAllInstance(int answerCount) {
  if (!log) {
    Log::Error("Pz add log in inspector");
    return;
  }
  const AdditionGameManager* manager = AdditionGameManager::Instance();
  const std::vector<LogGroup> drawn =
      DrawGroups(manager ? manager->gameType : GameType::Bridge, answerCount);
  // Taken before the shuffle, so the sizes stay in the order drawn; ReCreateLogs leaves them
  // alone.
  answerLogCounts = RealSizes(drawn);
  questCounts = SwapShuffled(drawn);
  RemoveAllLogs();
  BuildGroups();
  const float aspect = static_cast<float>(Screen::Width()) / std::max(Screen::Height(), 1);
  const auto groups = static_cast<float>(questCounts.size());
  // One step per log and one per gap: groups of 3, 4 and 2 take 9 + 2 = 11 steps, so the shelf
  // starts 5.5 steps left of x = 0 and the row is centred.
  const float width = static_cast<float>(TotalLogs()) + groups - 1;
  Owner().SetWorldPosition(Vec3(-width * logStep / 2, aspect - kShelfLift, kShelfDepth));
  CreateLogBackground(TotalLogs());
  // Comes after the shelf has been moved, since the groups remember world positions.
  RememberPositions();
  fTime = 0;
}

void AdditionInstanceCreator::BuildGroups() {
  float cursor = 0;
  for (size_t i = 0; i < questCounts.size(); ++i) {
    const LogGroup& entry = questCounts[i];
    const int count = entry.answerCount;
    Object& group = Object::Create(fmt::format("Log_{}", i), &Owner());
    group.Add<BoxCollider>(
        [&](BoxCollider& box) { box.size = Vec3(static_cast<float>(count), kGroupHeight, 1); });
    // The cursor is the group's left edge and the group's origin its middle: with logStep 1,
    // groups of 3 and 4 stand at 1.5 and 6, with one empty step between them.
    group.SetLocalPosition(Vec3(cursor + logStep * static_cast<float>(count) * 0.5f, 0, 0));
    group.Add<Animator>([&](Animator& anim) { anim.controller = logAniController; });
    group.Add<AdditionLogGroup>([&](AdditionLogGroup& added) { added.groupInfo = entry; });
    for (int j = 0; j < count; ++j) {
      Object& piece = log->Instantiate(&group);
      // Logs are spaced one unit apart about the middle: three at -1, 0 and 1, four from -1.5 to
      // 1.5. logStep comes in with the group's scale below, which covers the collider too.
      piece.SetLocalPosition(
          Vec3(static_cast<float>(j) - static_cast<float>(count - 1) * 0.5f, 0, 0));
    }
    group.SetLocalScale(group.LocalScale() * logStep);
    cursor += logStep * static_cast<float>(count) + logStep;
  }
}

void AdditionInstanceCreator::CreateLogBackground(int total) {
  Object& back = Object::Create("Background", &Owner());
  // Half a step wider than the row at both ends: 9 logs in 3 groups take 11 steps and get 12.
  const float width = static_cast<float>(total) + static_cast<float>(questCounts.size());
  back.Add<SpriteRenderer>([&](SpriteRenderer& renderer) {
    renderer.sprite = backImage;
    renderer.size = Vec2(width, kRaftHeight);
  });
  back.SetLocalScale(Vec3(logStep, 1, 1));
  const Vec3 shelf = Owner().WorldPosition();
  back.SetWorldPosition(Vec3(0, shelf.y, kRaftDepth));
}

void AdditionInstanceCreator::RememberPositions() {
  for (Object* child : Owner().Children()) {
    if (auto* group = child->Get<AdditionLogGroup>()) group->RememberCurrentPos();
  }
}

void AdditionInstanceCreator::ReCreateLogs() {
  RemoveAllLogs();
  // The same groups in a new order, so the total width and the shelf's position still fit.
  questCounts = SwapShuffled(questCounts);
  BuildGroups();
  CreateLogBackground(TotalLogs());
  RememberPositions();
  fTime = 0;
}

void AdditionInstanceCreator::RemoveAllLogs() { Owner().DestroyChildren(); }

Vec3 AdditionInstanceCreator::GetFirstLogPosition() const {
  if (Owner().ChildCount() == 0) {
    Log::Warning("No logs in this transfrom");
    return Vec3(0);
  }
  // The background is created after the groups, so the first child is the leftmost group.
  return Owner().Child(0).WorldPosition();
}

void AdditionInstanceCreator::ResetAllBridge() {
  for (Object* child : std::vector(Owner().Children())) {
    // OnBridgeAnswer switches landed groups off, so they are woken before the glide is started on
    // them.
    child->SetActive(true);
    if (auto* group = child->Get<AdditionLogGroup>()) {
      group->StartTask(group->GoBackOriginalPos({}));
    }
  }
}

void AdditionInstanceCreator::OnUpdate() {
  const AdditionGameManager* manager = AdditionGameManager::Instance();
  if (!manager || !manager->canClick || Owner().ChildCount() == 0) return;
  fTime += Clock::Delta();
  if (fTime < fWaitTime) return;
  fTime = 0;
  for (Object* child : Owner().Children()) {
    // BuildGroups names its groups Log_0, Log_1 and so on; the background's name does not match
    // and is passed over.
    if (child->name.find("Log") == std::string::npos) continue;
    if (auto* group = child->Get<AdditionLogGroup>()) group->PlayScaleAnimation();
  }
}

// One group.

void AdditionLogGroup::RememberCurrentPos() { originalPos = Owner().WorldPosition(); }

void AdditionLogGroup::PlayScaleAnimation() {
  if (Animator* anim = Anim()) anim->SetTrigger("scale");
}

void AdditionLogGroup::OnPointerDown(const PointerEvent&) {
  AdditionGameManager* manager = AdditionGameManager::Instance();
  if (!manager || !manager->canClick) return;
  // Marks a press accepted while canClick was true; WantsDrag and OnDrag refuse a pointer without
  // it.
  clicked = true;
  if (manager->logCreator) manager->logCreator->ResetClickTimer();
  if (Animator* anim = Anim()) anim->SetTrigger("drag");
  manager->UseTutorial();
  if (manager->bridge) {
    manager->bridge->OnLogGuide(LogCount(), manager->gameType == GameType::Addition);
  }
  if (manager->lineData) manager->lineData->StartDataCollection();
}

bool AdditionLogGroup::WantsDrag(const PointerEvent&) const {
  const AdditionGameManager* manager = AdditionGameManager::Instance();
  return manager && manager->canClick && clicked;
}

void AdditionLogGroup::OnDrag(const PointerEvent& event) {
  const AdditionGameManager* manager = AdditionGameManager::Instance();
  const Camera* camera = Camera::Main();
  if (!manager || !manager->canClick || !clicked || !camera) return;
  dragging = true;
  const Vec3 point = camera->ScreenToWorld(Vec3(event.position, camera->nearPlane));
  currentPos = Vec3(point.x, point.y, kShelfDepth);
  Owner().SetWorldPosition(currentPos);
}

bool AdditionLogGroup::IsOverBridge(Vec2 screenPoint) const {
  const Camera* camera = Camera::Main();
  if (!camera) return false;
  // Goes through the whole list of hits, since the dragged group has a collider of its own that
  // can lie under the pointer.
  for (const RayHit& hit : Collider::AllHits(camera->ScreenRay(screenPoint))) {
    if (hit.object && hit.object->Get<AdditionBridge>()) return true;
  }
  return false;
}

void AdditionLogGroup::OnPointerUp(const PointerEvent& event) {
  AdditionGameManager* manager = AdditionGameManager::Instance();
  if (!manager || !manager->canClick) return;
  dragging = clicked = false;
  if (manager->logCreator) manager->logCreator->ResetClickTimer();
  const int count = LogCount();
  // The manager may rebuild the shelf, this group with it, so what the record needs is kept.
  const LogGroup info = groupInfo;
  if (IsOverBridge(event.position)) {
    // After Drop::Wrong the manager has already played the sound and rebuilt the shelf, so nothing
    // is started here.
    if (manager->DropGroup(info) == Drop::Lands) StartTask(OnBridgeAnswer());
  } else {
    if (manager->gameType == GameType::Addition && manager->bridge) {
      manager->bridge->OnLogGuide(count, false);
    }
    if (Animator* anim = Anim()) anim->SetTrigger("reset");
    StartTask(GoBackOriginalPos({}));
  }
  manager->AdditionDataCollection(count, info.isWrong);
}

Task AdditionLogGroup::OnBridgeAnswer() {
  AdditionGameManager* manager = AdditionGameManager::Instance();
  const int count = LogCount();
  manager->correct = true;
  // Held off until the check is over, so another group cannot be dragged while this one lands.
  manager->canClick = false;
  manager->bridge->SetPickingIndex(count);
  addingPosition = manager->bridge->GetAddingPostion();
  // Counted before the glide, because the check below judges by the new total.
  manager->SetAddedNumber(count);
  while (PlaneDistance(Owner().WorldPosition(), addingPosition) > kArrived) {
    GlideToward(Owner(), addingPosition, kLandingPace);
    co_await NextFrame();
  }
  const TaskHandle check = manager->CheckAnswer(count);
  co_await Until([check] { return check.IsDone(); });
  // The manager is looked up again, since it may have gone during the wait.
  if (AdditionGameManager* still = AdditionGameManager::Instance()) still->canClick = true;
  if (PlaneDistance(Owner().WorldPosition(), addingPosition) <= kArrived) Owner().SetActive(false);
}

Task AdditionLogGroup::GoBackOriginalPos(Action onComplete) {
  while (PlaneDistance(Owner().WorldPosition(), originalPos) > kArrived) {
    // A new drag takes over, and the glide ends without calling onComplete.
    if (dragging) co_return;
    GlideToward(Owner(), originalPos, kReturnPace);
    co_await NextFrame();
  }
  if (onComplete) onComplete();
}

}  // namespace tesslo::TessloExerciseLogBridge
