/*
 * Deals number tiles for the waiting slot and handles dragging, dropping and tapping them. The
 * panel is given the slots' correct numbers once, then each call to ShowNextNumberPanel deals one
 * slot's tiles in shuffled places. A tile dropped on an active slot with the right number hides
 * its number and tells the manager; any other drop sends it home. Tiles and panel reach the game
 * through the manager's shared instance, whose IsTouched blocks new drags and taps. The panel's
 * idle timer, reset by the child's actions, makes the tiles beckon.
 */
#include "games/cake/cake_tiles.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "games/cake/addition_quiz_manager.h"
#include "games/cake/cake_rules.h"

namespace tesslo::TessloExerciseCake {
namespace {

/// A tile flies home by this share of the way a second.
constexpr float kReturnRate = 5;
/// Close enough to home to count as there, in canvas units.
constexpr float kHomeReach = 0.5f;
// Seconds between a right drop and the attempt to say the tile's number.
constexpr float kSayAfterDrop = 0.6f;

AdditionQuizManager* Manager() { return AdditionQuizManager::instance.Get(); }

}  // namespace

// A tile.

void AdditionQuizNumber::OnCreate() {
  if (!numText) numText = Owner().FindBelow<Text>(Search::All);
  if (!anim) anim = Owner().Get<Animator>();
  // Home is read once, at creation; later resets and flights all aim at this position.
  originPos = Owner().AnchoredPosition();
}

void AdditionQuizNumber::SetExpampleData(int number, bool isRight) {
  answer = number;
  isAnswer = isRight;
  isShown = true;
  Owner().SetActive(true);
  if (numText) numText->SetText(std::to_string(number));
  ShowNumber(true);
}

// Both routines are stopped so that a hidden tile neither flies nor speaks, and isShown turns away
// later drags and taps.
void AdditionQuizNumber::Hide() {
  StopRoutines();
  isShown = false;
  Owner().SetActive(false);
}

// Hiding switches off the text alone and leaves the object active; WantsDrag then refuses the tile
// because its text is off. The flight is stopped before the position is set, or its next frame
// would move the tile again.
void AdditionQuizNumber::ShowNumber(bool show) {
  if (numText) numText->SetEnabled(show);
  returning.Stop();
  isReturn = true;
  Owner().SetAnchoredPosition(originPos);
}

void AdditionQuizNumber::PlayAffordance() {
  if (anim) anim->SetTrigger("affordance");
}

void AdditionQuizNumber::StopRoutines() {
  returning.Stop();
  saying.Stop();
}

bool AdditionQuizNumber::WantsDrag(const PointerEvent&) const {
  return isShown && numText && numText->IsEnabled();
}

bool AdditionQuizNumber::WantsClick() const { return WantsDrag({}); }

std::optional<Vec2> AdditionQuizNumber::PointerInParent(const PointerEvent& event) const {
  const Object* parent = Owner().Parent();
  if (!parent) return std::nullopt;
  return ScreenToLocal(*parent, event.position, event.pressHit.camera);
}

// Goes through all the hits, not just the front one, so that a slot can be found beneath the
// dragged tile. Slots that are not active are passed over.
AdditionQuizQuestion* AdditionQuizNumber::IsOnAnswer(Vec2 screenPoint, bool logHits) {
  for (const Hit& hit : Raycaster::HitsOfAll(screenPoint)) {
    if (!hit.object) continue;
    if (logHits) Log::Info("{}", hit.object->name);
    auto* slot = hit.object->FindAbove<AdditionQuizQuestion>();
    if (slot && slot->IsActive()) return slot;
  }
  return nullptr;
}

void AdditionQuizNumber::OnBeginDrag(const PointerEvent& event) {
  StopRoutines();
  AdditionQuizManager* manager = Manager();
  if (!manager || manager->IsTouched()) return;
  isDragging = true;
  manager->NumberPanel()->ResetAffordanceTimer();
  manager->PlayEffectSound(QuizEffectSound::Pick_Number, true);
  if (LineDataCollection* line = manager->LineDataCollector()) line->StartDataCollection();
  isReturn = true;
  // Keeps the distance between tile and pointer, so the tile does not jump to the finger. With the
  // tile at (100, 0) and the pointer at (90, 5) the grip is (10, -5), and a pointer at (200, 5)
  // puts the tile at (210, 0).
  if (const auto point = PointerInParent(event)) grip = Owner().AnchoredPosition() - *point;
}

void AdditionQuizNumber::OnDrag(const PointerEvent& event) {
  AdditionQuizManager* manager = Manager();
  // A drag that was refused at its start still sends moves here, and isDragging keeps them from
  // shifting the tile.
  if (!isDragging || !manager) return;
  if (CakeEquation* equation = manager->Equation()) {
    // The slot's mark is off while the tile hovers over an active slot and on again once it
    // leaves.
    equation->ShowCurrentMark(IsOnAnswer(event.position, false) == nullptr);
  }
  manager->NumberPanel()->ResetAffordanceTimer();
  if (const auto point = PointerInParent(event)) Owner().SetAnchoredPosition(*point + grip);
}

void AdditionQuizNumber::OnEndDrag(const PointerEvent& event) {
  AdditionQuizManager* manager = Manager();
  // The exchange comes first, so the drag is over even when the manager is gone.
  if (!std::exchange(isDragging, false) || !manager) return;
  isReturn = false;
  manager->NumberPanel()->ResetAffordanceTimer();
  const AdditionQuizQuestion* slot = IsOnAnswer(event.position, true);
  const bool isRight = slot && isAnswer;
  if (isRight) {
    Log::Info("answer");
    ShowNumber(false);
    manager->StartRight();
    manager->PlayEffectSound(QuizEffectSound::Drop_Number, true);
    saying = StartTask(WaitAndPlayNumberSound(kSayAfterDrop));
  } else {
    // The wrong sound needs a slot under the pointer; a tile let go elsewhere flies home without
    // it.
    if (slot) {
      manager->PlayEffectSound(QuizEffectSound::Wrong, true);
      Log::Info("return");
    }
    if (CakeEquation* equation = manager->Equation()) equation->ShowCurrentMark(true);
    returning = StartTask(ReturnPosition());
  }
  // Runs for every finished drag, so a drop beside the slot is also passed on as not right.
  manager->QuizDataCollection(answer, isRight);
}

Task AdditionQuizNumber::ReturnPosition() {
  while (glm::distance(Owner().AnchoredPosition(), originPos) > kHomeReach) {
    // Each frame covers a share of what is left: at 0.1 seconds a frame that is half, so 100 units
    // become 50, then 25. The cap stops a frame longer than 0.2 seconds from overshooting, and the
    // snap after the loop closes the last half unit.
    const float rate = std::min(1.0f, Clock::Delta() * kReturnRate);
    Owner().SetAnchoredPosition(Lerp(Owner().AnchoredPosition(), originPos, rate));
    co_await NextFrame();
  }
  Owner().SetAnchoredPosition(originPos);
  isReturn = true;
}

Task AdditionQuizNumber::WaitAndPlayNumberSound(float waitTime) {
  co_await Seconds(waitTime);
  if (AdditionQuizManager* manager = Manager()) manager->PlayNumberSound(answer, false);
}

void AdditionQuizNumber::OnClick(const PointerEvent&) {
  AdditionQuizManager* manager = Manager();
  if (!manager || manager->IsTouched()) return;
  // A tile that is away from home, dragged or still flying, does not say its number.
  if (glm::distance(Owner().AnchoredPosition(), originPos) > kHomeReach) return;
  manager->NumberPanel()->ResetAffordanceTimer();
  manager->PlayNumberSound(answer, false);
}

// The panel.

void AdditionQuizNumberPanel::CollectObjects() {
  // Collects only once, from direct children, so tiles added after that are not dealt.
  if (!numbers.empty()) return;
  for (Object* child : Owner().Children()) {
    if (auto* tile = child->Get<AdditionQuizNumber>()) numbers.emplace_back(tile);
  }
}

void AdditionQuizNumberPanel::InitializeNumberPanel(std::span<const int> answers) {
  CollectObjects();
  sampleShowCount = 0;
  sampleAllCount = 3;
  questionSamples.assign(answers.begin(), answers.end());
}

void AdditionQuizNumberPanel::ShowNextNumberPanel(bool show, float waitTime) {
  // After the last slot the call deals nothing and only rewinds the count, so the next call starts
  // again with the first slot's number.
  if (sampleShowCount >= sampleAllCount ||
      sampleShowCount >= static_cast<int>(questionSamples.size())) {
    Log::Info("Next");
    sampleShowCount = 0;
    return;
  }
  const int correct = questionSamples[sampleShowCount];
  const int tileCount = static_cast<int>(numbers.size());
  tempExamples = DealExamples(correct, tileCount);
  const auto dealt = static_cast<int>(tempExamples.size());
  if (dealt < tileCount) {
    Log::Warning("Only {} numbers to offer for {} tiles; the rest stay hidden", dealt, tileCount);
  }
  const std::vector<int> order = SwapShuffledOrder(tileCount);
  for (int i = 0; i < tileCount; ++i) {
    // The correct number is always the first example, so the shuffled order decides where it
    // stands: an order of 2, 0, 1 puts it on tile 2.
    AdditionQuizNumber* tile = numbers[order[i]].Get();
    if (!tile) continue;
    if (i < dealt) {
      tile->SetExpampleData(tempExamples[i], tempExamples[i] == correct);
    } else {
      tile->Hide();
    }
  }
  if (show) ShowPanel(true, waitTime);
  // The count moves on even when the panel is not shown, so every dealing call uses up one slot.
  ++sampleShowCount;
}

void AdditionQuizNumberPanel::ShowPanel(bool show, float waitTime) {
  showing = StartTask(ShowLater(show, waitTime));
}

Task AdditionQuizNumberPanel::ShowLater(bool show, float waitTime) {
  if (waitTime > 0) co_await Seconds(waitTime);
  if (anim) anim->SetTrigger(show ? "show" : "hide");
}

void AdditionQuizNumberPanel::PlayAffordanceAllNumber(bool) {
  for (const Ref<AdditionQuizNumber>& tile : numbers) {
    if (tile && tile->Owner().IsActiveInTree()) tile->PlayAffordance();
  }
}

void AdditionQuizNumberPanel::OnUpdate() {
  const AdditionQuizManager* manager = Manager();
  // The timer stands still while the manager is touched and goes on from the same value
  // afterwards.
  if (!manager || manager->IsTouched()) return;
  fTime += Clock::Delta();
  if (fTime < affordanceTime) return;
  fTime = 0;
  PlayAffordanceAllNumber(false);
}

}  // namespace tesslo::TessloExerciseCake
