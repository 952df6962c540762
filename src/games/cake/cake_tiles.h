/// The quiz's number tiles under the equation: the right number for the waiting slot among
/// distractors of its decade. The child drags one onto the slot; a wrong tile flies home.
#pragma once

#include "engine/anim/animator.h"
#include "engine/input/pointer_listeners.h"
#include "engine/ui/text.h"

namespace tesslo::TessloExerciseCake {

class AdditionQuizQuestion;

/// One tile.
class AdditionQuizNumber : public Component, public DragListener, public ClickListener {
 public:
  /// Takes its number, shows it and stands at home.
  void SetExpampleData(int number, bool isRight);
  void ShowNumber(bool show);
  void PlayAffordance();
  /// Hidden, for a panel with more tiles than numbers to offer.
  void Hide();
  int Answer() const { return answer; }
  bool IsAnswer() const { return isAnswer; }
  bool IsReturn() const { return isReturn; }

  Ref<Text> numText;
  Ref<Animator> anim;

  TESSLO_DESCRIBE(AdditionQuizNumber, (Component), numText, anim)

 private:
  void OnCreate() override;
  bool WantsDrag(const PointerEvent&) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  bool WantsClick() const override;

  /// The slot under the point that accepts a tile, if any.
  static AdditionQuizQuestion* IsOnAnswer(Vec2 screenPoint, bool logHits);
  std::optional<Vec2> PointerInParent(const PointerEvent& event) const;
  Task ReturnPosition();
  Task WaitAndPlayNumberSound(float waitTime);
  void StopRoutines();

  int answer = 0;
  bool isAnswer = false;
  bool isShown = true;
  bool isDragging = false;
  Vec2 originPos{0};
  Vec2 grip{0};
  bool isReturn = true;
  TaskHandle returning;
  TaskHandle saying;
};

/// The tiles, dealt afresh for each slot.
class AdditionQuizNumberPanel : public Component {
 public:
  static constexpr float affordanceTime = 5.0f;

  void InitializeNumberPanel(std::span<const int> answers);
  void CollectObjects();
  /// Deals the tiles of the next slot and, with `show`, shows the panel after `waitTime`.
  void ShowNextNumberPanel(bool show, float waitTime);
  void ShowPanel(bool show, float waitTime);
  void PlayAffordanceAllNumber(bool direct);
  const std::vector<int>& GetCurrentExamples() const { return tempExamples; }
  void ResetAffordanceTimer() { fTime = 0; }
  const std::vector<Ref<AdditionQuizNumber>>& Tiles() const { return numbers; }

  Ref<Animator> anim;

  TESSLO_DESCRIBE(AdditionQuizNumberPanel, (Component), anim)

 private:
  void OnUpdate() override;
  Task ShowLater(bool show, float waitTime);

  std::vector<Ref<AdditionQuizNumber>> numbers;
  std::vector<int> questionSamples;
  std::vector<int> tempExamples;
  int sampleShowCount = 0;
  int sampleAllCount = 3;
  float fTime = 0;
  TaskHandle showing;
};

}  // namespace tesslo::TessloExerciseCake
