// Where an object is: its pose, its rectangle and the cache of both.

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/object.h"

namespace tesslo {

void Object::MarkStale() {
  // A stale object has only stale descendants, so the walk can stop there.
  if (std::exchange(placement_.isStale, true)) return;
  for (Object* child : children_) child->MarkStale();
}

// Works the placement out on demand and caches it. Asking for the parent's rectangle refreshes the
// parent too, so a fresh object has only fresh ancestors, which the early stop in MarkStale relies
// on.
const Object::Placement& Object::Placed() const {
  if (!placement_.isStale) return placement_;
  // Asks the parent for its rectangle once; the sums are those of the public getters.
  const Rect parentRect = ParentRect();
  const Vec2 span = pose_.anchorMax - pose_.anchorMin;
  // With a parent 200 wide, anchors at 0.25 and 0.75 and a delta of 10, the width is 200 * 0.5 +
  // 10 = 110. A pivot of 0.5 then puts the left edge at -55.
  const Vec2 size = parentRect.Size() * span + pose_.sizeDelta;
  const Vec2 corner = -size * pose_.pivot;
  const Vec3 position =
      pose_.position + Vec3(parentRect.At(pose_.anchorMin + span * pose_.pivot), 0);
  const Mat4 local = Compose(position, pose_.rotation, pose_.scale);
  // For a root the local matrix is already the world matrix; the holder lends only its rectangle.
  placement_ = {.matrix = Parent() ? AffineProduct(parent_->WorldMatrix(), local) : local,
                .rect = {corner.x, corner.y, size.x, size.y},
                .isStale = false};
  return placement_;
}

Rect Object::ParentRect() const { return parent_ ? parent_->LocalRect() : Rect(); }

Vec2 Object::AnchorPoint() const {
  return ParentRect().At(pose_.anchorMin + (pose_.anchorMax - pose_.anchorMin) * pose_.pivot);
}

Vec3 Object::LocalPosition() const { return pose_.position + Vec3(AnchorPoint(), 0); }

void Object::SetLocalPosition(Vec3 position) {
  Change(pose_.position, position - Vec3(AnchorPoint(), 0));
}

void Object::SetWorldPosition(Vec3 position) {
  SetLocalPosition(parent_ ? parent_->ToLocal(position) : position);
}

Quat Object::WorldRotation() const {
  return parent_ ? parent_->WorldRotation() * pose_.rotation : pose_.rotation;
}

void Object::SetWorldRotation(Quat rotation) {
  // World rotation is the parent's times the local one, so the parent's inverse goes on the left.
  const Quat local = parent_ ? glm::inverse(parent_->WorldRotation()) * rotation : rotation;
  SetLocalRotation(glm::normalize(local));
}

Vec3 Object::WorldScale() const {
  return parent_ ? parent_->WorldScale() * pose_.scale : pose_.scale;
}

// Position and size delta stay as they are, so the rectangle itself may move and change size.
void Object::SetAnchors(Vec2 min, Vec2 max) {
  Change(pose_.anchorMin, min);
  Change(pose_.anchorMax, max);
}

void Object::SetAnchoredPosition(Vec2 position) {
  Change(pose_.position, Vec3(position, pose_.position.z));
}

void Object::SetSize(Vec2 size) {
  SetSizeDelta(size - ParentRect().Size() * (pose_.anchorMax - pose_.anchorMin));
}

}  // namespace tesslo
