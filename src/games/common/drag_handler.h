/// Lets the pointer pick up a 3D object and carry it over the world, at the depth where it was
/// lifted. What happens on release belongs to the game: it hears every handler of the scene
/// through OnPress and OnRelease, and sends the object back or onwards.
///
/// Objects that can be picked up lie on the layer "Touch"; while carried they rise to
/// "Uppermost", and the release looks for a drop target on the other layers.
#pragma once

#include "engine/core/event.h"
#include "engine/render/camera.h"

namespace tesslo {

class DragHandler : public Component {
 public:
  enum class eLayer { Touch = 0, Uppermost = 1 };
  TESSLO_DESCRIBE_NESTED_ENUM(eLayer, Touch, Uppermost)

  /// Every press on a handler's object, draggable or not. Shared by the whole scene, and outlives
  /// it: a game adds itself as the owner of its listener.
  static inline Event<DragHandler*> OnPress;
  /// Every release after such a press, with the first object under the pointer outside the two
  /// drag layers, or none.
  static inline Event<DragHandler*, Object*> OnRelease;

  /// The first object under the pointer on the two drag layers, or with `exceptTouchLayer` on
  /// every other layer; none without a camera.
  Object* RayCast(bool exceptTouchLayer) const;
  /// The pointer at the depth where the object was lifted.
  Vec3 GetMouseAsWorldPoint() const;

  /// On the object and below it. Any other value than the two is layer 0.
  void SetLayer(eLayer layer);
  void GoBackToOriginPosition();
  void MoveTo(Vec3 pos);

  bool Draggable() const { return draggable_; }
  void SetDraggable(bool draggable) { draggable_ = draggable; }
  Vec3 OriginPosition() const { return originPosition_; }
  void SetOriginPosition(Vec3 position) { originPosition_ = position; }

  bool workingWithLayer = true;
  /// From a press that lifts the object until the game places it; a release leaves it set.
  bool isDragging = false;
  /// From the pointer's world point to the lifted position.
  Vec3 offset{0};
  /// The lifted position's distance in front of the camera.
  float zCoord = 0;
  int uppermostLayer = 0;
  int touchLayer = 0;
  /// How far the object rises while carried.
  Vec3 additionalOffset{0};
  /// The camera that shows the object; none for the main camera. One that films into a texture
  /// is reached through the image that shows it.
  Ref<Camera> cameraForRaycast;

  TESSLO_DESCRIBE(DragHandler, (Component), workingWithLayer, additionalOffset, cameraForRaycast,
                  GoBackToOriginPosition)

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override;

  const Camera* EventCamera() const;
  /// The pointer in the pixels of the camera; none when it is not over what the camera shows.
  std::optional<Vec2> PointerOnCamera() const;
  /// Through the pointer from the camera; none without either.
  std::optional<Ray> PointerRay() const;
  std::optional<Vec3> PointerAtDepth() const;
  void PointerDown();
  void PointerDrag();
  void PointerUp();

  bool draggable_ = false;
  Vec3 originPosition_{0};
  /// The pointer went down on this object and has not come up yet.
  bool isPressed_ = false;
};

}  // namespace tesslo
