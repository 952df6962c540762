/// A coding robot on the board: the picture that its model's camera fills, and the model itself,
/// built by its character loader far from the board. The controller on the picture turns and
/// walks it; the model's clips tell it, through RoboClipEvents, when a turn or a pick-up is over.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/input/trigger_box.h"
#include "engine/scene/component.h"
#include "games/coding/robo_turn.h"

namespace tesslo {

class TileMapItem;

/// On the robot's figure, where its clips' events arrive; hands them to whoever listens.
class RoboClipEvents : public Component {
 public:
  /// The end of a turn clip, with the clip's switch.
  void TurnEnd(const std::string& value) { onTurnEnd.Invoke(value); }
  /// The end of the pick-up and head-shake clips.
  void GetItemEnd() { onItemEnd.Invoke(); }

  Event<std::string> onTurnEnd;
  Event<> onItemEnd;

  TESSLO_DESCRIBE(RoboClipEvents, (Component), TurnEnd, GetItemEnd)
};

class CodingRoboController : public Component, public TriggerListener {
 public:
  /// The figure under `model`, its animator, the trigger's size for a tile of `size`, the row's
  /// sound list.
  void SetCharacterInfo(Object& model, float size, std::vector<std::string> sound);

  /// Turns to `dir` and walks to `movePos`, or, for a blocked step, walks on the spot. Done when
  /// the step is over.
  Completion<> RoboMovePlay(roboDirection dir, Vec3 movePos, bool blocked = false);
  /// Faces the viewer and plays the pick-up (`get_item`) or head-shake (`no`) clip.
  Completion<> GetItem(RoboAnimationName name);
  void Initialize();
  void OnSuccess();
  void OnFailed();
  void Stop();

  /// Set by the game: the robot moves only while a run or a walk is on.
  std::function<bool()> isPlay = [] { return true; };

  Ref<Object> roboModel;
  Ref<Animator> roboAnimator;
  std::string animationName;
  Ref<TriggerBox> collider;
  RoboFacing facing;
  Vec3 roboMovePos{0};
  std::vector<std::string> soundEff;
  /// The board piece that the robot's trigger entered last.
  Ref<TileMapItem> touchedTile;

  TESSLO_DESCRIBE(CodingRoboController, (Component))

 protected:
  void OnTriggerEnter(TriggerBox& other) override;
  void OnTriggerExit(TriggerBox* other) override;
  /// The belt starts to carry the robot.
  virtual void OnConveyorEntered() {}

  void TurnEnd(const std::string& value);
  void MovePlay(Vec3 pos, float time);
  void MoveEnd();
  void Switch(const std::string& name, bool on);
  void TurnModel(float seconds);
  std::string Sound(int index) const;

  Completion<> stepDone_;
  Completion<> itemDone_;
  bool onConveyor_ = false;
  /// The step goes nowhere; kept apart from the target, which may lie anywhere, (0, 0) too.
  bool blocked_ = false;
};

}  // namespace tesslo
