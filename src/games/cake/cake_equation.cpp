/*
 * Drives the equation's slots and signs through waiting, filled and glowing.
 * InitializeQuestionData finds the slots, resets them and writes their numbers while these are
 * still hidden or fading. ShowCurrentQuestion then opens the current slot after a delay, and
 * ShowCurrentAnswer reveals its number and moves the index on, which the game managers read to
 * know the step. Visibility is mostly a matter of alpha, so a slot can hold its answer long before
 * it shows.
 */
#include "games/cake/cake_equation.h"

#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "learning/datacollection/common_data_collection_manager.h"

namespace tesslo::TessloExerciseCake {
namespace {

constexpr float kShowNumberFade = 0.1f;
constexpr float kOutlineFade = 0.5f;
constexpr float kNextSlotDelay = 1;

}  // namespace

// A slot.

void CakeSlot::OnCreate() {
  // References set beforehand win; the child lookup only fills gaps. The number is enabled but
  // transparent, so later fades need to change alpha alone.
  if (!number) {
    if (Object* found = Owner().FindChild("number")) number = found->Get<Text>();
  }
  if (!mark && showsMark) {
    if (Object* found = Owner().FindChild("mark")) mark = found->Get<Text>();
  }
  if (!fx) fx = Owner().FindBelow<ParticleSystem>(Search::All);
  if (!number || (showsMark && !mark)) Log::Warning("Pz check part in question object");
  if (!number) return;
  number->SetEnabled(true);
  number->color = number->color.WithAlpha(0);
  if (UITextOutline* outline = Outline()) {
    outline->SetEnabled(true);
    outline->effectColor = outline->effectColor.WithAlpha(0);
  }
}

UITextOutline* CakeSlot::Outline() const {
  return number ? number->Owner().Get<UITextOutline>() : nullptr;
}

void CakeSlot::SetAnswer(int value) {
  answer = value;
  if (number) number->SetText(std::to_string(value));
}

void CakeSlot::FadeNumber(float alpha, float seconds) {
  if (!number) return;
  // A fade still running would go on writing the colour and undo the new one.
  Tweens::Kill(*number);
  const Color end = number->color.WithAlpha(alpha);
  if (seconds <= 0) {
    number->color = end;
    return;
  }
  Tweens::Value(*number, number->color, end, seconds);
}

void CakeSlot::ShowMark(bool show) {
  if (mark) mark->Owner().SetActive(show);
}

void CakeSlot::SetQuestionState(QuestionState state) {
  // Every call closes the slot first, and only the Active case opens it again. None therefore
  // closes a slot yet leaves currentState as it was.
  Active = false;
  if (state == QuestionState::None) return;
  currentState = state;
  switch (state) {
    case QuestionState::Inactive:
      // With the default of -1 the slot keeps its number, mark and glow. The quiz's slot uses 1.5
      // and fades out.
      if (inactiveFade < 0) return;
      ShowMark(false);
      FadeNumber(0, inactiveFade);
      ShowOutline(false, true);
      return;
    case QuestionState::Inactive_direct:
      ShowMark(false);
      FadeNumber(0, 0);
      ShowOutline(false, true);
      return;
    case QuestionState::Active:
      ShowMark(true);
      FadeNumber(0, activeFade);
      Active = true;
      return;
    case QuestionState::ShowNumber:
      ShowMark(false);
      if (number) {
        number->SetEnabled(true);
        number->SetText(std::to_string(answer));
        FadeNumber(1, kShowNumberFade);
        // Each pass is recorded and replays the sparkle. In the activity this happens twice for
        // both addends: once when counted, once in the review.
        CommonDataCollectionManager::TextDisplayed(number->text);
      }
      if (fx) fx->Play();
      return;
    case QuestionState::None: return;
  }
}

void CakeSlot::ShowOutline(bool show, bool direct) {
  UITextOutline* outline = Outline();
  if (!outline) return;
  Tweens::Kill(*outline);
  const Color end = outline->effectColor.WithAlpha(show ? 1 : 0);
  if (direct) {
    outline->effectColor = end;
    return;
  }
  Tweens::Value(*outline, outline->effectColor, end, kOutlineFade);
}

// The equation.

void CakeEquation::OnCreate() {
  ShowSign(plusOutline.Get(), false);
  ShowSign(equalsOutline.Get(), false);
}

// The list gets one entry per child, null where no "back_{i}" exists, and is built only once. Four
// children with slots 0 to 2 give four entries, so ApplyQuestionData would refuse three numbers.
void CakeEquation::CollectQuestionObjects() {
  if (!questionObjests.empty()) return;
  const int count = static_cast<int>(Owner().Children().size());
  for (int i = 0; i < count; ++i) {
    Object* slot = Owner().FindChild(fmt::format("back_{}", i));
    questionObjests.emplace_back(slot ? slot->Get<CakeSlot>() : nullptr);
  }
}

CakeSlot* CakeEquation::SlotAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= questionObjests.size()) return nullptr;
  return questionObjests[index].Get();
}

void CakeEquation::InitializeQuestionData(std::span<const int> question) {
  questionData.assign(question.begin(), question.end());
  CollectQuestionObjects();
  ResetValues();
  ApplyQuestionData();
}

void CakeEquation::ResetValues() {
  // A delayed opening left from the previous question would otherwise open a slot of the new one.
  activation.Stop();
  currentCalcIndex = 0;
  for (const Ref<CakeSlot>& slot : questionObjests) {
    if (slot) slot->SetQuestionState(resetState);
  }
  ShowSign(plusOutline.Get(), false);
  ShowSign(equalsOutline.Get(), false);
}

void CakeEquation::ApplyQuestionData() {
  if (questionData.size() != questionObjests.size()) {
    Log::Warning("Pz check Size is different");
    return;
  }
  for (size_t i = 0; i < questionData.size(); ++i) {
    if (questionObjests[i]) questionObjests[i]->SetAnswer(questionData[i]);
  }
}

void CakeEquation::ShowCurrentAnswer() {
  if (CakeSlot* slot = SlotAt(currentCalcIndex)) slot->SetQuestionState(QuestionState::ShowNumber);
  // Callers that read the index afterwards see the next slot. With answeredSlots at 2, filling the
  // second slot schedules nothing, and the total is left to the review.
  ++currentCalcIndex;
  if (currentCalcIndex < answeredSlots) ShowCurrentQuestion(kNextSlotDelay);
}

void CakeEquation::ShowCurrentQuestion(float waitTime) {
  activation = StartTask(ActivateLater(waitTime));
}

Task CakeEquation::ActivateLater(float waitTime) {
  co_await Seconds(waitTime);
  // The index is read after the wait, so the slot that opens is the one current by then.
  if (currentCalcIndex >= questionStep) co_return;
  if (CakeSlot* slot = SlotAt(currentCalcIndex)) slot->SetQuestionState(QuestionState::Active);
}

void CakeEquation::ShowCurrentMark(bool show) {
  if (CakeSlot* slot = SlotAt(currentCalcIndex)) slot->ShowMark(show);
}

void CakeEquation::ShowSign(Image* sign, bool show) {
  if (!sign) return;
  Tweens::Kill(*sign);
  if (!show) {
    sign->color = sign->color.WithAlpha(0);
    return;
  }
  Tweens::Value(*sign, sign->color, sign->color.WithAlpha(1), kOutlineFade);
}

// Signs add up: 0 hides both, 1 shows plus, 2 shows plus and equals.
void CakeEquation::OutlineEffectForMath(int count) {
  ShowSign(plusOutline.Get(), count >= 1);
  ShowSign(equalsOutline.Get(), count >= 2);
}

// Earlier glows are not turned off here, so all three slots glow by the review's end, until a
// reset clears them.
void CakeEquation::OutlineEffectForNumber(int count) {
  CakeSlot* slot = SlotAt(count);
  if (slot) slot->ShowOutline(true, false);
}

}  // namespace tesslo::TessloExerciseCake
