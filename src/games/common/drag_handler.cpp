/*
 * Lets the pointer pick up an object by ray, carry it at a fixed depth from the camera and report
 * what lies under it at the release. OnUpdate runs press, drag and release in that order, and
 * isPressed_ ties them to one press. isDragging is separate: it says whether the object follows
 * the pointer, and GoBackToOriginPosition or MoveTo ends it.
 */
#include "games/common/drag_handler.h"

#include "engine/core/log.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/ui/raw_image.h"
#include "shell/util/engine_extension.h"

namespace tesslo {
namespace {

constexpr std::string_view kTouchLayerName = "Touch";
constexpr std::string_view kUppermostLayerName = "Uppermost";

}  // namespace

void DragHandler::OnCreate() {
  // Its collider needs no trigger flag: colliders never push one another, so it only meets rays.
  originPosition_ = Owner().WorldPosition();
  uppermostLayer = Layers::NameToLayer(kUppermostLayerName);
  touchLayer = Layers::NameToLayer(kTouchLayerName);
  draggable_ = false;
}

void DragHandler::OnUpdate() {
  // The three checks follow one another in a single frame, so a press and release that arrive
  // together are still both reported.
  if (Input::WasPressed()) PointerDown();
  if (!isPressed_) return;
  if (Input::IsHeld()) PointerDrag();
  if (Input::WasReleased()) {
    // Cleared before the listeners run, so one that disables this object does not make OnDisable
    // handle the same press again.
    isPressed_ = false;
    PointerUp();
  }
}

// Ends the press without calling OnRelease.
void DragHandler::OnDisable() {
  // A release that it cannot see must not reach it later as the end of this press.
  if (isPressed_ && isDragging && workingWithLayer) SetLayer(eLayer::Touch);
  isPressed_ = false;
}

const Camera* DragHandler::EventCamera() const {
  return cameraForRaycast ? cameraForRaycast.Get() : Camera::Main();
}

std::optional<Vec2> DragHandler::PointerOnCamera() const {
  const Camera* camera = EventCamera();
  if (!camera) return std::nullopt;
  return ScreenToCamera(*camera, Input::PointerPosition());
}

std::optional<Ray> DragHandler::PointerRay() const {
  const std::optional<Vec2> point = PointerOnCamera();
  if (!point) return std::nullopt;
  return EventCamera()->ScreenRay(*point);
}

// With exceptTouchLayer it looks at everything but the two drag layers, which finds what is
// beneath a carried object; otherwise it looks at those two alone.
Object* DragHandler::RayCast(bool exceptTouchLayer) const {
  const std::optional<Ray> ray = PointerRay();
  if (!ray) return nullptr;
  const LayerMask dragLayers = Layers::GetMask({kTouchLayerName, kUppermostLayerName});
  const LayerMask layers = exceptTouchLayer ? ~dragLayers : dragLayers;
  const std::optional<RayHit> hit = Collider::FirstHit(*ray, layers);
  return hit ? hit->object : nullptr;
}

std::optional<Vec3> DragHandler::PointerAtDepth() const {
  const std::optional<Vec2> point = PointerOnCamera();
  if (!point) return std::nullopt;
  return EventCamera()->ScreenToWorld(Vec3(*point, zCoord));
}

Vec3 DragHandler::GetMouseAsWorldPoint() const { return PointerAtDepth().value_or(Vec3(0)); }

void DragHandler::PointerDown() {
  const std::optional<Ray> ray = PointerRay();
  if (!ray) return;
  const Camera* camera = EventCamera();
  // The press must land on this object first of all that the camera sees, and among the things
  // that can be picked up.
  const std::optional<RayHit> front =
      Collider::FirstHit(*ray, camera->cullingMask, camera->farPlane);
  // Something in front on another layer blocks the press, even if this object is the first hit
  // among the drag layers.
  if (!front || front->object != &Owner() || RayCast(false) != &Owner()) return;
  isPressed_ = true;
  if (draggable_) {
    isDragging = true;
    const Vec3 lifted = Owner().WorldPosition() + additionalOffset;
    // Must be set before GetMouseAsWorldPoint, which projects the pointer to this depth.
    zCoord = camera->WorldToScreen(lifted).z;
    // Keeps the grabbed spot under the pointer: with the lifted object at x 5 and the pointer at 3
    // the offset is 2, so a pointer at 4 puts the object at 6.
    offset = lifted - GetMouseAsWorldPoint();
    if (workingWithLayer) SetLayer(eLayer::Uppermost);
    Log::Info("Set isDragging to true : {}", Owner().name);
  }
  // Sent for an object that is not draggable too, and after the drag state is complete, so a
  // listener may already end the drag with MoveTo.
  OnPress.Invoke(this);
}

void DragHandler::PointerDrag() {
  if (!isDragging) return;
  if (const std::optional<Vec3> point = PointerAtDepth()) Owner().SetWorldPosition(*point + offset);
}

void DragHandler::PointerUp() {
  if (isDragging && workingWithLayer) SetLayer(eLayer::Touch);
  // The object was pressed on a drag layer, which this ray leaves out, so it does not find itself.
  // Listeners get null when nothing lies beneath.
  OnRelease.Invoke(this, RayCast(true));
}

void DragHandler::SetLayer(eLayer layer) {
  int number = 0;
  if (layer == eLayer::Uppermost) number = uppermostLayer;
  if (layer == eLayer::Touch) number = touchLayer;
  EngineExtension::SetLayer(Owner(), number, true);
}

void DragHandler::GoBackToOriginPosition() {
  // Without this, a pointer still held would pull the object away again in the next PointerDrag.
  isDragging = false;
  Owner().SetWorldPosition(originPosition_);
  Log::Info("Set isDragging to false: {}", Owner().name);
}

void DragHandler::MoveTo(Vec3 pos) {
  isDragging = false;
  Owner().SetWorldPosition(pos);
  Log::Info("Set isDragging to false: {}", Owner().name);
}

}  // namespace tesslo
