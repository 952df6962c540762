/// The block game's blocks: the palette's, which the child copies by dragging, and the program
/// slots', which take a dropped block and give it up again when it is dragged out.
///
/// A drag moves a flying copy of the block; at its end the hits under the finger go to the game,
/// which places the copy (CheckResult(true)) or sends it home to the palette (CheckResult(false)).
#pragma once

#include <functional>

#include "engine/input/pointer_listeners.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "games/coding/robo_turn.h"

namespace tesslo {

class Image;

class UIDragRaycast : public Component, public DragListener {
 public:
  using RayAction = std::function<void(const std::vector<Hit>&, UIDragRaycast&)>;
  /// The tag of the flying copies, which the strip's arrows feel.
  static constexpr std::string_view kCopyTag = "DragedItem";

  /// Placed: the copy vanishes. Not placed: it flies to `initPosition` and vanishes there.
  void CheckResult(bool isBool);
  /// A drag under way ends here, its copy flying home: the game stops taking blocks.
  void CancelDrag();

  /// Dragging is allowed.
  bool isDragging = true;
  bool isBeginDrag = false;
  /// The palette home of the block's kind, in the canvas.
  Vec2 initPosition{0};
  std::string canvasName = "Canvas_UI";
  std::shared_ptr<Sprite> sprite;
  RayAction RayActionFinish;
  Ref<Object> dragedItem;

  TESSLO_DESCRIBE(UIDragRaycast, (Component), isDragging, canvasName)

 protected:
  void OnStart() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  Ref<Object> canvas;
  Vec2 size_{0};
  /// Only the finger that began the drag moves the copy.
  int pointerId_ = 0;
};

/// A palette place. Its block can be used any number of times.
class Block : public UIDragRaycast {
 public:
  void SetImage(std::shared_ptr<Sprite> img, Vec2 pos, RayAction uiDrag);

  TESSLO_DESCRIBE(Block, (UIDragRaycast))
};

/// A program slot, named "empty_<index>", with its block picture and a highlight frame "OutLine".
class EmptyBlock : public UIDragRaycast {
 public:
  /// Nothing when the slot is full.
  void SetItemImage(std::shared_ptr<Sprite> img, RayAction uiDrag, Vec2 pos);
  void ClearBlock();

  /// Grows the picture to `scale` and, above 1, frames it; back at 1 the frame goes.
  Completion<> PlayStart(float scale);
  /// The frame blinks three times.
  Task EmptyAnimation();
  void Stop();

  Ref<Image> item;
  bool onBlock = false;
  roboDirection direction = roboDirection::none;
  Ref<Object> outLine;

  TESSLO_DESCRIBE(EmptyBlock, (UIDragRaycast), item)

 protected:
  void OnStart() override;
  void OnBeginDrag(const PointerEvent& event) override;

 private:
  void ShowOutline(bool shown, float scale = 1);
};

}  // namespace tesslo
