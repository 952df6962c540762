/// The bridge over the gap: its two banks, which stand as far apart as the round's answer, and the
/// planks between them, which the child first counts by tapping and then fills with logs.
#pragma once

#include "engine/anim/animator.h"
#include "engine/input/pointer_listeners.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/template.h"

namespace tesslo::TessloExerciseLogBridge {

/// What the bridge takes: taps on its planks, or groups of logs over the whole of it.
enum class Education { Count, Add };
TESSLO_DESCRIBE_ENUM(Education, Count, Add)

enum class LogState { None, BeforeCount, AfterCount, BeforeAdd, Adding, Added };
TESSLO_DESCRIBE_ENUM(LogState, None, BeforeCount, AfterCount, BeforeAdd, Adding, Added)

class AdditionLogBridge;

class AdditionBridge : public Component {
 public:
  static constexpr float logHalfSize = 0.5f;

  /// Moves the banks `answerCount` planks apart; `withBridge` also lays fresh planks to count.
  void SetBackground(int answerCount, bool withBridge);
  void CreateBridge(int answerCount);
  /// Gives the colliders to the planks (counting) or to the whole bridge (adding).
  void SetTouchType(Education eduType, bool initialize);
  /// The planks that a group of `n` logs would cover, from the first free one.
  void SetPickingIndex(int n);
  /// Lights the planks that a held group would cover, or puts them out.
  void OnLogGuide(int n, bool isOn);
  /// The planks just covered fill with their highlight; those before them fill quietly.
  void OnHighlight();
  void ResetAddingState();
  /// Where a group lands: the middle of the planks that it covers.
  Vec3 GetAddingPostion() const;
  Vec3 GetBridgePosition() const;
  /// The walker's four stops: two on the left bank, two on the right.
  std::vector<Ref<Object>> GetPostionObjects() const;
  /// The numbers over the planks, one by one and silent.
  Task ShowAllBridgeNumber();
  void RemoveBridge();
  /// Whether some plank is hidden.
  bool IsOnFirstLogs() const;

  Education CurrentEducationType() const { return currentEducationType; }
  const std::vector<Ref<AdditionLogBridge>>& Planks() const { return planks; }
  int StartIndex() const { return startIndex; }
  int EndIndex() const { return endIndex; }

  Ref<Object> left;
  Ref<Object> right;
  Ref<Object> bridge;
  std::shared_ptr<Template> logPrefab;
  /// The plank's looks: counted and empty, filled, and lit by a held group.
  std::shared_ptr<Sprite> none;
  std::shared_ptr<Sprite> basic;
  std::shared_ptr<Sprite> select;

  TESSLO_DESCRIBE(AdditionBridge, (Component), left, right, bridge, logPrefab, none, basic, select)

 private:
  void OnCreate() override;
  void SetStates(int from, int to, LogState state, std::optional<bool> highlight = {});

  std::vector<Ref<AdditionLogBridge>> planks;
  int startIndex = 0;
  int endIndex = 0;
  Education currentEducationType = Education::Count;
};

/// One plank of the gap. Only the next one to count answers a tap: it says its number and shows
/// it over itself.
class AdditionLogBridge : public Component, public ClickListener {
 public:
  void SetLogState(LogState state);
  void OnHighlight(bool isOn);
  void ClickedThisNumber();
  void ShowCountingNumber(bool withSound);
  /// The whole plank, not only this component.
  void Destroy();
  void GoForward();
  void GoOrigin();
  void OnClick(const PointerEvent&) override { ClickedThisNumber(); }

  LogState CurrentState() const { return currentState; }

  Ref<Object> front;
  int countingNumber = 0;
  Ref<SpriteRenderer> thisRender;
  Ref<Animator> anim;
  float waitTime = 5;

  TESSLO_DESCRIBE(AdditionLogBridge, (Component), front, countingNumber, thisRender, anim, waitTime)

 private:
  void OnUpdate() override;
  AdditionBridge* Bridge() const;
  void FindParts();

  LogState currentState = LogState::None;
  float fTime = 0;
};

}  // namespace tesslo::TessloExerciseLogBridge
