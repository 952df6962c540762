/*
 * Moves a picture with the pointer and remembers the trigger box reported last, which OnEndDrag
 * hands to the listener. One flag, isDragging_, gates the drag and trigger events alike. It means
 * that the picture may be dragged, not that a drag is under way.
 */
#include "games/common/ui_image_drag_handler.h"

#include "engine/core/log.h"
#include "engine/input/rigid_body.h"
#include "engine/ui/canvas.h"

namespace tesslo {
namespace {

std::string NameOf(const TriggerBox* box) { return box ? box->Owner().name : "none"; }

}  // namespace

void UIImageDragHandler::OnCreate() {
  rigibody = Owner().Get<RigidBody>();
  // The drag alone should place the picture, so gravity and forces are kept off the body.
  if (rigibody) {
    rigibody->useGravity = false;
    rigibody->isKinematic = true;
  }
  collider = Owner().Get<TriggerBox>();
  Initialize();
}

void UIImageDragHandler::OnStart() { beginPosition = Owner().LocalPosition(); }

void UIImageDragHandler::Initialize() {
  OnDragEnd = nullptr;
  if (collider) collider->SetEnabled(true);
  isDragging_ = true;
}

// True restores only the position and the flag. After a false, it takes Initialize to switch the
// box on again, and the game must set OnDragEnd anew.
void UIImageDragHandler::SetDraggingState(bool dragging, Vec3 pos) {
  isDragging_ = dragging;
  if (dragging) {
    Owner().SetLocalPosition(beginPosition);
    return;
  }
  Owner().SetLocalPosition(pos);
  if (collider) collider->SetEnabled(false);
  OnDragEnd = nullptr;
  onCollider = {};
}

void UIImageDragHandler::OnBeginDrag(const PointerEvent&) {
  if (!isDragging_) return;
  Owner().SetSiblingIndex(kTopSiblingIndex);
  Log::Info("############# OnBeginDrag ##########");
}

void UIImageDragHandler::OnDrag(const PointerEvent& event) {
  if (!isDragging_ || !Owner().Parent()) return;
  // The local position is relative to the parent, so the pointer is converted into the parent's
  // space; without a point the picture stays put.
  const std::optional<Vec2> point =
      ScreenToLocal(*Owner().Parent(), event.position, CameraOf(Owner()));
  if (point) Owner().SetLocalPosition(Vec3(*point, 0));
}

void UIImageDragHandler::OnEndDrag(const PointerEvent&) {
  if (!isDragging_) return;
  Log::Info("OnEndDrag over {}", NameOf(onCollider.Get()));
  // Copied first: the listener may set another, or clear this one.
  const auto onDragEnd = OnDragEnd;
  if (onDragEnd) onDragEnd(this, onCollider.Get());
}

void UIImageDragHandler::OnTriggerEnter(TriggerBox& other) {
  if (!isDragging_) return;
  onCollider = &other;
  Log::Info("OnTriggerEnter {}", other.Owner().name);
}

void UIImageDragHandler::OnTriggerStay(TriggerBox& other) {
  if (!isDragging_) return;
  onCollider = &other;
  Log::Info("OnTriggerStay {}", other.Owner().name);
}

void UIImageDragHandler::OnTriggerExit(TriggerBox* other) {
  if (!isDragging_) return;
  // Leaving one box clears the target even while another is overlapped; a stay report from that
  // other box sets it again.
  onCollider = {};
  Log::Info("OnTriggerExit {}", NameOf(other));
}

}  // namespace tesslo
