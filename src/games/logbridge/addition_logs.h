/// The shelf of logs on the raft below the bridge, and the groups on it that the child drags onto
/// the bridge. A group's logs are its children, so its size is its child count.
#pragma once

#include "engine/anim/animator.h"
#include "engine/input/pointer_listeners.h"
#include "engine/render/sprite.h"
#include "engine/scene/template.h"
#include "games/logbridge/bridge_rules.h"

namespace tesslo::TessloExerciseLogBridge {

class AdditionInstanceCreator : public Component {
 public:
  /// Draws the round's groups, lays them out, moves the shelf under the middle of the screen and
  /// puts the raft behind them.
  void CreateAllInstance(int answerCount);
  /// The same groups again, in a new order, on the shelf where it stands.
  void ReCreateLogs();
  void RemoveAllLogs();
  Vec3 GetFirstLogPosition() const;
  /// Every group active again and back in its place.
  void ResetAllBridge();
  void ResetClickTimer() { fTime = 0; }
  const std::vector<int>& GetLogsCountsForAnswers() const { return answerLogCounts; }
  const std::vector<LogGroup>& QuestCounts() const { return questCounts; }

  std::shared_ptr<Template> log;
  std::shared_ptr<AnimatorController> logAniController;
  std::shared_ptr<Sprite> backImage;
  float logStep = 0.9f;
  float fWaitTime = 5;

  TESSLO_DESCRIBE(AdditionInstanceCreator, (Component), log, logAniController, backImage, logStep,
                  fWaitTime)

 private:
  void OnUpdate() override;
  void BuildGroups();
  void CreateLogBackground(int total);
  void RememberPositions();
  int TotalLogs() const;

  std::vector<LogGroup> questCounts;
  std::vector<int> answerLogCounts;
  float fTime = 0;
};

class AdditionLogGroup : public Component, public PressListener, public DragListener {
 public:
  void RememberCurrentPos();
  void PlayScaleAnimation();
  /// Flies back to its place on the shelf; a new drag ends the flight.
  Task GoBackOriginalPos(Action onComplete);

  int LogCount() const { return Owner().ChildCount(); }
  bool IsDragging() const { return dragging; }
  Vec3 OriginalPos() const { return originalPos; }

  LogGroup groupInfo;

  TESSLO_DESCRIBE(AdditionLogGroup, (Component))

 private:
  void OnPointerDown(const PointerEvent& event) override;
  bool WantsDrag(const PointerEvent&) const override;
  void OnDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  /// Onto the free planks, then waits for the manager's check of the landing.
  Task OnBridgeAnswer();
  bool IsOverBridge(Vec2 screenPoint) const;
  Animator* Anim() const { return Owner().Get<Animator>(); }

  Vec3 originalPos{0};
  Vec3 currentPos{0};
  Vec3 addingPosition{0};
  bool dragging = false;
  bool clicked = false;
};

}  // namespace tesslo::TessloExerciseLogBridge
