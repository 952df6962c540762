/// The equation over the tray: first number, plus sign, second number, equals sign, total. Each
/// number sits in a slot that waits, shows its number with a sparkle, and glows in the review. The
/// two cake games share it; the quiz's slots also show a mark while they wait for a tile.
#pragma once

#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/cake/cake_rules.h"
#include "shell/widgets/effects.h"

namespace tesslo::TessloExerciseCake {

TESSLO_DESCRIBE_ENUM(QuestionState, None, Inactive, Inactive_direct, Active, ShowNumber)

/// One slot, named "back_{0}" by its index.
class CakeSlot : public Component {
 public:
  void SetQuestionState(QuestionState state);
  /// The glow round the number: on or off, at once or over half a second.
  void ShowOutline(bool show, bool direct);
  /// The placeholder of a waiting slot, where there is one.
  void ShowMark(bool show);
  int Answer() const { return answer; }
  void SetAnswer(int value);
  bool IsActive() const { return Active; }
  QuestionState CurrentState() const { return currentState; }

  Ref<Text> number;
  Ref<Text> mark;
  Ref<ParticleSystem> fx;
  /// How long a slot that goes inactive takes to fade its number; below 0 only the state changes.
  float inactiveFade = -1;
  float activeFade = 0.6f;
  /// Whether a waiting slot shows its placeholder.
  bool showsMark = true;

  TESSLO_DESCRIBE(CakeSlot, (Component), number, mark, fx, inactiveFade, activeFade, showsMark)

 private:
  void OnCreate() override;
  void FadeNumber(float alpha, float seconds);
  UITextOutline* Outline() const;

  int answer = 0;
  bool Active = false;
  QuestionState currentState = QuestionState::None;
};

/// The activity's slot: no mark, and an inactive slot keeps what it shows.
class AdditionActivityQuestion : public CakeSlot {
 public:
  AdditionActivityQuestion() { showsMark = false; }
  TESSLO_DESCRIBE(AdditionActivityQuestion, (CakeSlot))
};

/// The quiz's slot: its mark shows while it waits, and it fades out when it goes inactive.
class AdditionQuizQuestion : public CakeSlot {
 public:
  AdditionQuizQuestion() {
    inactiveFade = 1.5f;
    activeFade = 0.5f;
  }
  TESSLO_DESCRIBE(AdditionQuizQuestion, (CakeSlot))
};

/// The three slots and the two signs between them.
class CakeEquation : public Component {
 public:
  static constexpr int questionStep = 3;

  /// Takes the three numbers, resets the slots and writes their numbers.
  void InitializeQuestionData(std::span<const int> question);
  void CollectQuestionObjects();
  void ResetValues();
  void ApplyQuestionData();
  /// Fills the waiting slot and moves on to the next.
  void ShowCurrentAnswer();
  /// After `waitTime`, the waiting slot accepts its number.
  void ShowCurrentQuestion(float waitTime);
  void ShowCurrentMark(bool show);
  /// The review's sign for slot `count`: none for the first, then plus, then equals.
  void OutlineEffectForMath(int count);
  /// The review's glow for slot `count`.
  void OutlineEffectForNumber(int count);

  int CurrentCalcIndex() const { return currentCalcIndex; }
  const std::vector<int>& QuestionData() const { return questionData; }
  CakeSlot* SlotAt(int index) const;

  Ref<Image> plusOutline;
  Ref<Image> equalsOutline;
  /// How the slots look once the equation is reset.
  QuestionState resetState = QuestionState::Inactive_direct;
  /// The slots that the child fills; the review shows the rest.
  int answeredSlots = questionStep;

  TESSLO_DESCRIBE(CakeEquation, (Component), plusOutline, equalsOutline, resetState, answeredSlots)

 private:
  void OnCreate() override;
  Task ActivateLater(float waitTime);
  static void ShowSign(Image* sign, bool show);

  std::vector<Ref<CakeSlot>> questionObjests;
  std::vector<int> questionData;
  int currentCalcIndex = 0;
  TaskHandle activation;
};

/// The activity's equation: the child counts the two addends, and the review gives the total.
class AdditionActivityQuestionPanel : public CakeEquation {
 public:
  AdditionActivityQuestionPanel() { answeredSlots = 2; }
  TESSLO_DESCRIBE(AdditionActivityQuestionPanel, (CakeEquation))
};

/// The quiz's equation: a tile goes into each of the three slots in turn.
class AdditionQuizQuestionPanel : public CakeEquation {
 public:
  AdditionQuizQuestionPanel() { resetState = QuestionState::Inactive; }
  TESSLO_DESCRIBE(AdditionQuizQuestionPanel, (CakeEquation))
};

}  // namespace tesslo::TessloExerciseCake
