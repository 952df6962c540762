/*
 * Lays the row of planks, moves the banks to fit it and keeps each plank's look in step with
 * counting and adding. While counting, a tap reaches a plank, which compares its number with the
 * manager's `currentCouting` and reports back through FinishCounting. While adding,
 * SetPickingIndex stores a range of planks that OnLogGuide lights, OnHighlight fills and
 * GetAddingPostion takes the middle of. That range has to be set before the last two are called.
 */
#include "games/logbridge/addition_bridge.h"

#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/input/collider.h"
#include "games/common/exercise_game.h"
#include "games/logbridge/addition_game_manager.h"
#include "learning/datacollection/common_data_collection_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::TessloExerciseLogBridge {
namespace {

using Records = CommonDataCollectionManager;

constexpr float kBridgeHeight = 2;
constexpr float kBankGlide = 0.6f;
constexpr float kNumberPace = 0.45f;

void RemoveBoxCollider(Object& object) {
  if (auto* box = object.Get<BoxCollider>()) box->Destroy();
}

void AddBoxCollider(Object& object, Vec3 size) {
  object.Add<BoxCollider>([&](BoxCollider& box) { box.size = size; });
}

}  // namespace

// The bridge.

void AdditionBridge::OnCreate() {
  // Parts that are already assigned are kept; the names serve only to fill the gaps.
  if (!left) left = Owner().FindChild("Left");
  if (!right) right = Owner().FindChild("Right");
  if (!bridge) bridge = Owner().FindChild("Bridge");
}

void AdditionBridge::SetBackground(int answerCount, bool withBridge) {
  // For an answer of 5 each bank glides to 2.5 from the centre, which leaves a gap 5 units wide.
  const float half = static_cast<float>(answerCount) * logHalfSize;
  if (right) Tweens::MoveLocal(*right, Vec3(half, 0, 0), kBankGlide);
  if (left) Tweens::MoveLocal(*left, Vec3(-half, 0, 0), kBankGlide);
  if (!withBridge) return;
  // The planks must exist before SetTouchType, which gives each of them its collider and its first
  // state.
  CreateBridge(answerCount);
  SetTouchType(Education::Count, true);
}

void AdditionBridge::CreateBridge(int answerCount) {
  if (!logPrefab) {
    Log::Warning("No log in inspector");
    return;
  }
  // Without this a second call would append to the old planks, and indexes would no longer match
  // the counting numbers.
  RemoveBridge();
  Object* parent = bridge ? bridge.Get() : &Owner();
  for (int i = 0; i < answerCount; ++i) {
    Object& made = logPrefab->Instantiate(parent);
    // Centres the row on its parent, one unit from plank to plank: 4 planks stand at -1.5, -0.5,
    // 0.5 and 1.5, between banks at -2 and 2.
    const float x = logHalfSize - static_cast<float>(answerCount) * logHalfSize +
                    static_cast<float>(i) * logHalfSize * 2;
    made.SetLocalPosition(Vec3(x, 0, 0));
    made.name = fmt::format("Plank{}", i + 1);
    auto* plank = made.Get<AdditionLogBridge>();
    if (!plank) plank = &made.Add<AdditionLogBridge>();
    // Counting numbers start at 1 while the list starts at 0.
    plank->countingNumber = i + 1;
    planks.emplace_back(plank);
  }
}

// Colliders of the other mode are taken away first, so that planks and bridge do not compete for
// the same touch. With `initialize` false the planks keep their present look.
void AdditionBridge::SetTouchType(Education eduType, bool initialize) {
  if (bridge) RemoveBoxCollider(*bridge);
  for (const Ref<AdditionLogBridge>& plank : planks) {
    if (plank) RemoveBoxCollider(plank->Owner());
  }
  currentEducationType = eduType;
  if (eduType == Education::Add) {
    // A plank is one unit wide, so the number of planks is also the width of the box.
    AddBoxCollider(Owner(), Vec3(static_cast<float>(planks.size()), kBridgeHeight, 1));
    if (initialize) SetStates(0, static_cast<int>(planks.size()) - 1, LogState::BeforeAdd);
    return;
  }
  RemoveBoxCollider(Owner());
  for (const Ref<AdditionLogBridge>& plank : planks) {
    if (plank) AddBoxCollider(plank->Owner(), Vec3(1, kBridgeHeight, 1));
  }
  if (initialize) SetStates(0, static_cast<int>(planks.size()) - 1, LogState::BeforeCount);
}

// The range includes both ends and is cut to the list; one that ends before it starts, such as 0
// to -1, changes nothing. Without a `highlight` value the animators are left alone.
void AdditionBridge::SetStates(int from, int to, LogState state, std::optional<bool> highlight) {
  for (int i = std::max(from, 0); i <= to && i < static_cast<int>(planks.size()); ++i) {
    if (!planks[i]) continue;
    planks[i]->SetLogState(state);
    if (highlight) planks[i]->OnHighlight(*highlight);
  }
}

void AdditionBridge::SetPickingIndex(int n) {
  // With 3 logs already added and a group of 2, the range is 3 to 4, which is the fourth and fifth
  // plank. Nothing is clamped here, so a large group can reach past the last plank. Without a
  // manager the range starts at 0.
  startIndex = AdditionGameManager::Instance() ? AdditionGameManager::Instance()->AddedNumber() : 0;
  endIndex = startIndex + n - 1;
}

void AdditionBridge::OnLogGuide(int n, bool isOn) {
  SetPickingIndex(n);
  SetStates(startIndex, endIndex, isOn ? LogState::Adding : LogState::BeforeAdd);
}

// Works from the stored range rather than the manager's total, so a total that has grown since
// then does not shift it. For the range 3 to 4, planks 0 to 2 are filled without the highlight.
void AdditionBridge::OnHighlight() {
  SetStates(startIndex, endIndex, LogState::Added, true);
  SetStates(0, startIndex - 1, LogState::Added, false);
}

void AdditionBridge::ResetAddingState() {
  SetStates(0, static_cast<int>(planks.size()) - 1, LogState::BeforeAdd);
}

Vec3 AdditionBridge::GetAddingPostion() const {
  const auto at = [&](int index) -> const AdditionLogBridge* {
    if (index < 0 || index >= static_cast<int>(planks.size())) return nullptr;
    return planks[index].Get();
  };
  const AdditionLogBridge* first = at(startIndex);
  const AdditionLogBridge* last = at(endIndex);
  const AdditionLogBridge* base = at(0);
  // A range that runs past the row has no end plank: with 5 planks, a group of 3 starting at index
  // 3 would end at 5, so the bridge's own position is used.
  if (!first || !last || !base) return GetBridgePosition();
  const Vec3 plank0 = base->Owner().WorldPosition();
  // Only x is averaged; height and depth come from the first plank.
  const float x = (first->Owner().WorldPosition().x + last->Owner().WorldPosition().x) / 2;
  return {x, plank0.y, plank0.z};
}

Vec3 AdditionBridge::GetBridgePosition() const {
  if (!bridge) {
    Log::Warning("No bridge pz add");
    return Vec3(0);
  }
  return bridge->WorldPosition();
}

std::vector<Ref<Object>> AdditionBridge::GetPostionObjects() const {
  std::vector<Ref<Object>> stops;
  // Left comes before right, so the stops are in walking order. A missing stop is skipped, which
  // moves the later ones forward in the list.
  for (const auto& [bank, names] : {std::pair{left, std::array{"Pos_0", "Pos_1"}},
                                    std::pair{right, std::array{"Pos_2", "Pos_3"}}}) {
    for (const char* name : names) {
      if (Object* stop = bank ? bank->FindChild(name) : nullptr) stops.emplace_back(stop);
    }
  }
  return stops;
}

Task AdditionBridge::ShowAllBridgeNumber() {
  // A copy, because RemoveBridge may clear the list while this task sleeps; destroyed planks are
  // then skipped. The pause still follows each entry, so 5 planks take 2.25 seconds.
  const std::vector<Ref<AdditionLogBridge>> shown = planks;
  for (const Ref<AdditionLogBridge>& plank : shown) {
    if (plank) plank->ShowCountingNumber(false);
    co_await Seconds(kNumberPace);
  }
}

void AdditionBridge::RemoveBridge() {
  for (const Ref<AdditionLogBridge>& plank : planks) {
    if (plank) plank->Destroy();
  }
  planks.clear();
}

bool AdditionBridge::IsOnFirstLogs() const {
  // Looks at the plank's whole object, so a `front` hidden by counting does not make this true.
  return std::ranges::any_of(planks, [](const Ref<AdditionLogBridge>& plank) {
    return plank && !plank->Owner().IsActive();
  });
}

// One plank.

AdditionBridge* AdditionLogBridge::Bridge() const {
  // The manager's bridge comes first; the search up the tree is for a plank in a scene without a
  // manager.
  return AdditionGameManager::Instance() ? AdditionGameManager::Instance()->bridge.Get()
                                         : Owner().FindAbove<AdditionBridge>();
}

// Called on every change of state but fills only what is still empty. A renderer found here is
// switched off once; one assigned beforehand keeps its setting.
void AdditionLogBridge::FindParts() {
  if (!front) front = Owner().FindChild("Front");
  if (!anim) anim = Owner().Get<Animator>();
  if (!thisRender) {
    thisRender = Owner().Get<SpriteRenderer>();
    // The counted look shows only once the plank has been counted.
    if (thisRender) thisRender->SetEnabled(false);
  }
}

void AdditionLogBridge::SetLogState(LogState state) {
  FindParts();
  currentState = state;
  const AdditionBridge* owner = Bridge();
  const auto show = [&](const std::shared_ptr<Sprite>& sprite) {
    // The sprites belong to the bridge, so without one the renderer keeps the sprite it has.
    if (thisRender && owner) thisRender->sprite = sprite;
  };
  switch (state) {
    case LogState::BeforeCount:
      if (front) front->SetActive(true);
      show(owner ? owner->none : nullptr);
      break;
    case LogState::AfterCount:
      fTime = 0;
      if (front) front->SetActive(false);
      if (thisRender) thisRender->SetEnabled(true);
      if (anim) anim->SetTrigger("hide");
      // The number is shown before FinishCounting, so it is already up when the manager reacts to
      // the last plank.
      ShowCountingNumber(true);
      if (AdditionGameManager::Instance())
        AdditionGameManager::Instance()->FinishCounting(countingNumber);
      break;
    case LogState::BeforeAdd: show(owner ? owner->none : nullptr); break;
    case LogState::Adding: show(owner ? owner->select : nullptr); break;
    case LogState::Added: show(owner ? owner->basic : nullptr); break;
    case LogState::None: break;
  }
}

void AdditionLogBridge::OnHighlight(bool isOn) {
  if (!anim) return;
  // A "hide" left pending from the count would otherwise still be able to fire after the
  // highlight.
  anim->ResetTrigger("hide");
  if (isOn) anim->SetTrigger("back");
}

void AdditionLogBridge::ClickedThisNumber() {
  AdditionGameManager* manager = AdditionGameManager::Instance();
  if (!manager || manager->currentCouting != countingNumber) return;
  // Raised before the state changes, because AfterCount calls the manager. A tap on plank 3 makes
  // this 4 and then reports 3, and a second tap on that plank no longer matches.
  ++manager->currentCouting;
  RemoveBoxCollider(Owner());
  SetLogState(LogState::AfterCount);
}

void AdditionLogBridge::ShowCountingNumber(bool withSound) {
  AdditionGameManager* manager = AdditionGameManager::Instance();
  if (!manager) return;
  if (withSound && manager->GameInfo()) {
    const std::string path =
        SoundAt(manager->GameInfo()->NumberAudio, countingNumber - 1, "NumberAudio");
    // Without a sound the number still appears over the plank.
    if (!path.empty()) {
      PlaySound(path, false, AdditionGameManager::kVoiceSource);
      Records::AudioPlayed(path);
      Records::TextDisplayed(path);
    }
  }
  const Object* place = Owner().FindChild("Txtpos");
  const Vec3 at = place ? place->WorldPosition() : Owner().WorldPosition();
  if (manager->countPanel) manager->countPanel->ShowNumber(countingNumber, at);
}

void AdditionLogBridge::Destroy() { Owner().Destroy(); }

void AdditionLogBridge::GoForward() {
  const Vec3 at = Owner().LocalPosition();
  // The depth is set, not added to, so repeated calls do not push the plank further. GoOrigin
  // returns it to 0, the depth at which CreateBridge laid it.
  Owner().SetLocalPosition(Vec3(at.x, at.y, -0.1f));
}

void AdditionLogBridge::GoOrigin() {
  const Vec3 at = Owner().LocalPosition();
  Owner().SetLocalPosition(Vec3(at.x, at.y, 0));
}

void AdditionLogBridge::OnUpdate() {
  const AdditionGameManager* manager = AdditionGameManager::Instance();
  if (!manager || currentState != LogState::BeforeCount ||
      manager->currentCouting != countingNumber) {
    return;
  }
  // The timer runs only while it is this plank's turn, so the wait begins when the plank before it
  // has been counted. Zeroing it afterwards repeats the prompt every `waitTime` seconds until the
  // tap comes.
  fTime += Clock::Delta();
  if (fTime < waitTime) return;
  fTime = 0;
  if (anim) anim->SetTrigger("tuto");
}

}  // namespace tesslo::TessloExerciseLogBridge
