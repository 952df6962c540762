/*
 * Places children in lines and grids. LayoutGroup gathers the items, adds the padding and moves
 * the children, while the derived classes supply the wish of the content and a slot for each item.
 * Layout::WishOf asks for the wish, and Layout::Update calls Arrange for the horizontal axis, then
 * the vertical. Slots count from the left or the top, and only Place turns them into anchored
 * positions.
 */
#include "engine/ui/layout_groups.h"

#include "engine/ui/ui_parts.h"

namespace tesslo {
namespace {

/// Anchors the item at its parent's upper left, `start` away from it.
void Place(Object& item, Axis axis, float start, float size) {
  Vec2 min = item.AnchorMin();
  Vec2 max = item.AnchorMax();
  min[axis] = max[axis] = axis == kHorizontal ? 0 : 1;
  // The anchors go first, because SetSizeAlong subtracts the span between them, which is zero from
  // here on.
  item.SetAnchors(min, max);
  Layout::SetSizeAlong(item, axis, size);
  Vec2 position = item.AnchoredPosition();
  const float pivot = item.Pivot()[axis];
  // The position is that of the pivot, and y points up. A start of 10, a size of 40 and a pivot of
  // 0.5 give 30 across or -30 down.
  position[axis] = axis == kHorizontal ? start + size * pivot : -start - size * (1 - pivot);
  item.SetAnchoredPosition(position);
}

}  // namespace

SizeWish LayoutGroup::Wish(Axis axis) const {
  const SizeWish inner = InnerWish(CollectItems(), axis);
  const float around = padding[axis] + padding[axis + 2];
  // `flexible` is a weight and not a length, so the padding does not add to it.
  return {inner.min + around, inner.preferred + around, inner.flexible};
}

void LayoutGroup::Arrange(Axis axis) {
  const Items items = CollectItems();
  const std::vector<Slot> slots = Slots(items, axis);
  const float inset = axis == kHorizontal ? padding.x : padding.w;
  Fingerprint arrangement;
  arrangement.Add(inset);
  // Together with the inset this is what decides where Place puts the items, so an equal
  // fingerprint means there is nothing new to apply.
  for (size_t i = 0; i < items.size(); ++i) arrangement.Add(items[i], slots[i], items[i]->Pivot());
  const auto isGone = [](const Ref<Object>& item) { return !item; };
  // A new child may have the address of one that has gone.
  if (arrangement == arranged_[axis] && std::ranges::none_of(placed_[axis], isGone)) return;

  arranged_[axis] = std::move(arrangement);
  placed_[axis].assign(items.begin(), items.end());
  for (size_t i = 0; i < items.size(); ++i) {
    Place(*items[i], axis, inset + slots[i].start, slots[i].size);
  }
}

float LayoutGroup::Room(Axis axis) const {
  return Owner().Size()[axis] - padding[axis] - padding[axis + 2];
}

float LayoutGroup::Lead(Axis axis) const {
  const Vec2 fraction = AlignmentFraction(alignment);
  // The fraction's y grows upwards but slots count from the top, so it is turned round.
  return axis == kHorizontal ? fraction.x : 1 - fraction.y;
}

void LayoutGroup::OnEnable() {
  // Makes the next Arrange place the children again, even if they were moved while the group was
  // off.
  for (Fingerprint& arrangement : arranged_) arrangement.Clear();
}

LayoutGroup::Items LayoutGroup::CollectItems() const {
  Items items;
  items.reserve(Owner().Children().size());
  for (Object* child : Owner().Children()) {
    const LayoutElement* element = UiParts(*child).element;
    if (child->IsActive() && !(element && element->ignoreLayout)) items.push_back(child);
  }
  return items;
}

SizeWish LineLayout::ItemWish(const Object& item, Axis axis) const {
  const float own = item.Size()[axis];
  // A child that is not controlled has its present size as both minimum and preference, so it is
  // never squeezed.
  SizeWish wish = Controls(axis) ? Layout::WishOf(item, axis) : SizeWish{own, own};
  if (axis == kHorizontal ? expandWidth : expandHeight)
    wish.flexible = std::max(wish.flexible, 1.0f);
  return wish;
}

SizeWish LineLayout::InnerWish(const Items& items, Axis axis) const {
  const float gaps = axis == along_ && !items.empty() ? spacing * float(items.size() - 1) : 0;
  // Sizes add up along the line, while across it the largest counts. Widths of 50 and 70 with a
  // spacing of 10 make 130 in a row but 70 in a column.
  const auto join = [&](float a, float b) { return axis == along_ ? a + b : std::max(a, b); };
  SizeWish total{gaps, gaps};
  for (const Object* item : items) {
    const SizeWish wish = ItemWish(*item, axis);
    total = {join(total.min, wish.min), join(total.preferred, wish.preferred),
             join(total.flexible, wish.flexible)};
  }
  return total;
}

std::vector<LayoutGroup::Slot> LineLayout::Slots(const Items& items, Axis axis) const {
  const float room = Room(axis);
  const SizeWish total = axis == along_ ? InnerWish(items, axis) : SizeWish();
  const float spare = std::max(room - total.preferred, 0.0f);
  // In too little room all items shrink by the same share of their leeway. Two with a minimum of
  // 20 and a preference of 50 in a room of 70 get (70 - 40) / (100 - 40) = 0.5, so 35 each.
  const float growth = room >= total.preferred ? 1 : InverseLerp(total.min, total.preferred, room);
  // Spare room goes either into flexible items or, if there are none, around the whole line.
  float next = total.flexible > 0 ? 0 : spare * Lead(axis);

  std::vector<Slot> slots;
  for (const Object* item : items) {
    const SizeWish wish = ItemWish(*item, axis);
    Slot cell{0, room};
    float size = std::max(wish.min, wish.flexible > 0 ? room : std::min(room, wish.preferred));
    if (axis == along_) {
      size = Lerp(wish.min, wish.preferred, growth);
      // With 30 to spare, weights of 1 and 2 add 10 and 20.
      if (total.flexible > 0) size += spare * wish.flexible / total.flexible;
      cell = {std::exchange(next, next + size + spacing), size};
    }
    // An uncontrolled child keeps its size and is aligned within its cell: 40 in a cell of 60
    // starts 10 later when centred.
    if (!Controls(axis)) size = wish.preferred;
    slots.push_back({cell.start + (cell.size - size) * Lead(axis), size});
  }
  return slots;
}

int GridLayout::CellsAlong(Axis axis, int count) const {
  // Rounds up, so that a last line that is only partly filled counts: seven items at three per
  // line need three lines.
  const auto lines = [&](int perLine) { return (count + perLine - 1) / perLine; };
  if (columns <= 0 && rows > 0) return axis == kVertical ? std::min(rows, count) : lines(rows);
  const float pitch = std::max(cellSize.x + spacing.x, 1.0f);
  // The last cell needs no gap after it, so one spacing is added to the room: 320 holds (320 + 10)
  // / 110 = 3 cells of 100. The small extra absorbs rounding errors.
  const int fitting = std::max(int((Room(kHorizontal) + spacing.x + 0.01f) / pitch), 1);
  const int perRow = columns > 0 ? columns : fitting;
  return axis == kHorizontal ? std::min(perRow, count) : lines(perRow);
}

float GridLayout::Extent(Axis axis, int count) const {
  // Without this an empty grid would have an extent of minus one spacing.
  if (count == 0) return 0;
  return float(CellsAlong(axis, count)) * (cellSize + spacing)[axis] - spacing[axis];
}

SizeWish GridLayout::InnerWish(const Items& items, Axis axis) const {
  const float extent = Extent(axis, int(items.size()));
  return {extent, extent};
}

std::vector<LayoutGroup::Slot> GridLayout::Slots(const Items& items, Axis axis) const {
  const int count = int(items.size());
  const Axis filledFirst = columns <= 0 && rows > 0 ? kVertical : kHorizontal;
  const int perLine = CellsAlong(filledFirst, count);
  // Goes negative if the cells need more than the room, so a centred grid sticks out on both
  // sides.
  const float start = (Room(axis) - Extent(axis, count)) * Lead(axis);
  std::vector<Slot> slots;
  for (int i = 0; i < count; ++i) {
    const int cell = axis == filledFirst ? i % perLine : i / perLine;
    slots.push_back({start + float(cell) * (cellSize + spacing)[axis], cellSize[axis]});
  }
  return slots;
}

}  // namespace tesslo
