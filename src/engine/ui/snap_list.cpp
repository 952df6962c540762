#include "engine/ui/snap_list.h"

#include "engine/core/clock.h"
#include "engine/ui/layout.h"

namespace tesslo {
namespace {

/// Closer than this, in units, it is on the marker.
constexpr float kOnMarker = 0.05f;
/// Below this speed, in units a second, a fling gives way to the snap.
constexpr float kSnapSpeed = 400;
/// About how many seconds the glide onto the marker takes.
constexpr float kSnapSeconds = 0.12f;

/// A point of `object`'s rectangle in the space of its ancestor `above`.
Vec2 InSpaceOf(const Object& object, Vec2 point, const Object& above) {
  for (const Object* one = &object; one && one != &above; one = one->Parent()) {
    point = point * Vec2(one->LocalScale()) + Vec2(one->LocalPosition());
  }
  return point;
}

}  // namespace

SnapList::SnapList() {
  horizontal = false;
  movement = Movement::Unrestricted;
}

void SnapList::Aim(int index, bool atOnce) {
  const std::vector<Object*> entries = Entries();
  if (entries.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(entries.size()) - 1);
  StopMovement();
  target_ = index;
  snapVelocity_ = 0;
  if (!atOnce) return;
  Vec2 offset(0);
  offset[ListAxis()] = OffsetToMarker(*entries[index]);
  ShiftContent(offset);
  current_ = index;
}

std::vector<Object*> SnapList::Entries() const {
  std::vector<Object*> entries;
  if (!content) return entries;
  for (Object* child : content->Children()) {
    if (child->IsActive()) entries.push_back(child);
  }
  return entries;
}

float SnapList::OffsetToMarker(const Object& entry) const {
  const Axis axis = ListAxis();
  const Vec2 middle = InSpaceOf(entry, entry.LocalRect().Center(), Viewport());
  const Object& mark = marker ? *marker : Viewport();
  const Vec2 goal = InSpaceOf(mark, mark.LocalRect().Center(), Viewport());
  return goal[axis] - middle[axis];
}

int SnapList::Nearest() const {
  const std::vector<Object*> entries = Entries();
  int nearest = -1;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    if (nearest < 0 ||
        std::abs(OffsetToMarker(*entries[i])) < std::abs(OffsetToMarker(*entries[nearest]))) {
      nearest = i;
    }
  }
  return nearest;
}

int SnapList::Resting() const {
  const int count = static_cast<int>(Entries().size());
  if (count == 0) return -1;
  return std::min(target_.value_or(Nearest()), count - 1);
}

void SnapList::OnStart() {
  // So that the first snap measures the entries where they will be drawn.
  if (content) Layout::Update(*content);
}

void SnapList::OnBeginDrag(const PointerEvent& event) {
  ScrollView::OnBeginDrag(event);
  target_.reset();
}

void SnapList::OnWheel(const PointerEvent& event) {
  ScrollView::OnWheel(event);
  target_.reset();
}

void SnapList::OnLateUpdate() {
  ScrollView::OnLateUpdate();
  const std::vector<Object*> entries = Entries();
  if (entries.empty()) {
    current_ = -1;
    return;
  }
  const Axis axis = ListAxis();
  if (IsDragging() || (!target_ && std::abs(velocity[axis]) > kSnapSpeed)) return;
  if (!target_ && velocity[axis] != 0) {
    snapVelocity_ = velocity[axis];
    StopMovement();
  }
  // Unless it was sent somewhere, it settles on whatever is nearest, also after a new layout.
  const int goal = std::min(target_.value_or(Nearest()), static_cast<int>(entries.size()) - 1);
  // A new goal starts from rest, or the glide would overshoot it.
  if (std::exchange(goal_, goal) != goal) snapVelocity_ = 0;
  const float offset = OffsetToMarker(*entries[goal]);
  Vec2 move(0);
  if (std::abs(offset) > kOnMarker) {
    move[axis] =
        offset - SmoothDamp(offset, 0.0f, snapVelocity_, kSnapSeconds, Clock::UnscaledDelta());
  } else {
    move[axis] = offset;
    snapVelocity_ = 0;
  }
  ShiftContent(move);
  if (std::abs(offset - move[axis]) > kOnMarker) return;
  current_ = goal;
  if (std::exchange(announced_, current_) != current_) onCurrentChanged.Invoke(current_);
}

}  // namespace tesslo
