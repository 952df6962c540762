/*
 * Once a frame compares each box whose object has a trigger listener with all others, and tells
 * the listener what differs from the frame before. Overlap is tested on the four world corners
 * without depth, so turned boxes work too.
 */
#include "engine/input/trigger_box.h"

#include <span>

#include "engine/input/listeners.h"

namespace tesslo {
namespace {

std::vector<TriggerBox*> allBoxes;

using Points = std::span<const Vec2>;

/// Whether all `points` lie beyond one of the edges of the parallelogram `box`, or it is flat.
bool Separates(Points box, Points points) {
  // The sign of the opposite corner tells which side is inside, so the corners may run either way
  // round. Boxes that only touch count as separate, since the test is strict. In a flat box that
  // sign is 0, so no point is ever inside.
  for (size_t i = 0; i < box.size(); ++i) {
    const Vec2 edge = box[(i + 1) % box.size()] - box[i];
    const auto side = [&](Vec2 point) { return glm::dot(Vec2(-edge.y, edge.x), point - box[i]); };
    const float inside = glm::sign(side(box[(i + 2) % box.size()]));
    if (std::ranges::none_of(points, [&](Vec2 point) { return side(point) * inside > 0; })) {
      return true;
    }
  }
  return false;
}

bool Holds(const std::vector<Ref<TriggerBox>>& boxes, const TriggerBox* box) {
  return std::ranges::count(boxes, box, &Ref<TriggerBox>::Get) > 0;
}

}  // namespace

TriggerBox::TriggerBox() { allBoxes.push_back(this); }
TriggerBox::~TriggerBox() { std::erase(allBoxes, this); }

void TriggerBox::ReportContacts() {
  // A copy of references, because a handler may create or destroy boxes during the loop; a
  // destroyed one reads as none.
  const std::vector<Ref<TriggerBox>> boxes(allBoxes.begin(), allBoxes.end());
  for (const Ref<TriggerBox>& box : boxes) {
    if (box && box->Owner().Get<TriggerListener>()) box->ReportOwnContacts(boxes);
  }
}

// An inactive box finds nothing, so all its earlier contacts get an exit. Boxes on the same object
// ignore each other. Exits are sent before enters and stays.
void TriggerBox::ReportOwnContacts(const std::vector<Ref<TriggerBox>>& boxes) {
  std::vector<Ref<TriggerBox>> now;
  for (const Ref<TriggerBox>& other : boxes) {
    if (!IsActive() || !other || !other->IsActive() || &other->Owner() == &Owner()) continue;
    if (Overlaps(*other)) now.push_back(other);
  }
  const std::vector<Ref<TriggerBox>> before = std::exchange(contacts_, now);
  for (const Ref<TriggerBox>& other : before) {
    if (!Holds(now, other)) Notify(&Owner(), &TriggerListener::OnTriggerExit, other.Get());
  }
  for (const Ref<TriggerBox>& other : now) {
    // A handler called just before may have destroyed it.
    if (!other) continue;
    const auto handler =
        Holds(before, other) ? &TriggerListener::OnTriggerStay : &TriggerListener::OnTriggerEnter;
    Notify(&Owner(), handler, *other);
  }
}

bool TriggerBox::Overlaps(const TriggerBox& other) const {
  const std::array<Vec2, 4> mine = Corners();
  const std::array<Vec2, 4> theirs = other.Corners();
  // Either box may own the edge that divides them, so both are tried.
  return !Separates(mine, theirs) && !Separates(theirs, mine);
}

// The corners go round the box in order, as Separates needs. A size of (2, 1) spans -1 to 1 and
// -0.5 to 0.5 before the offset; (2, 0) is flat and overlaps nothing.
std::array<Vec2, 4> TriggerBox::Corners() const {
  const Rect rect =
      size == Vec2(0) ? Owner().LocalRect() : Rect::Between(-size / 2.0f, size / 2.0f);
  const auto at = [&](Vec2 corner) { return Vec2(Owner().ToWorld({rect.At(corner) + offset, 0})); };
  return {at({0, 0}), at({1, 0}), at({1, 1}), at({0, 1})};
}

}  // namespace tesslo
