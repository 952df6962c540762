/// A picture that the child drags over the screen and drops on a box. It follows the finger, and
/// on release tells the game which trigger box it was over, if any.
#pragma once

#include "engine/input/pointer_listeners.h"
#include "engine/input/trigger_box.h"

namespace tesslo {

class RigidBody;

class UIImageDragHandler : public Component, public DragListener, public TriggerListener {
 public:
  /// Makes it draggable again, with no listener and its box switched on.
  void Initialize();
  /// True sends it back to where it started; false leaves it at the local `pos`, its box off.
  void SetDraggingState(bool dragging, Vec3 pos);

  bool IsDragging() const { return isDragging_; }

  /// Which robot figure the picture stands for; for the scene's own use.
  int roboIdx = 0;
  Ref<RigidBody> rigibody;
  Ref<TriggerBox> collider;
  /// At the end of each drag, with the box it was dropped on or none.
  std::function<void(UIImageDragHandler*, TriggerBox*)> OnDragEnd;
  /// The box it overlaps now.
  Ref<TriggerBox> onCollider;
  /// Its local position at the start.
  Vec3 beginPosition{0};

  TESSLO_DESCRIBE(UIImageDragHandler, (Component), roboIdx, Initialize)

 private:
  /// Over all of its siblings.
  static constexpr int kTopSiblingIndex = 1000;

  void OnCreate() override;
  void OnStart() override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnTriggerEnter(TriggerBox& other) override;
  void OnTriggerStay(TriggerBox& other) override;
  void OnTriggerExit(TriggerBox* other) override;

  bool isDragging_ = false;
};

}  // namespace tesslo
