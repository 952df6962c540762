/*
 * Scrolls through a long list while keeping cells only for the items around the view. `cells_`
 * holds the items from `itemStart_` up to but not including `itemEnd_`, in order. Each late update
 * compares the view with the cells, both measured from the start of the content, and adds or
 * removes cells at either end. The content begins at the first cell, so a change at the start also
 * shifts the content, which keeps the other cells where they appear.
 */
#include "engine/ui/loop_scroll_rect.h"

#include <algorithm>

namespace tesslo {
namespace {

/// A cell with no length would let the list make cells without end.
constexpr float kShortestCell = 1;

}  // namespace

Vec2 LoopScrollRect::Along(float distance) const {
  // Vertical lists run downwards, against the y axis.
  return ScrollAxis() == kHorizontal ? Vec2(distance, 0) : Vec2(0, -distance);
}

float LoopScrollRect::LengthOf(const Object& cell) const {
  return std::max(cell.Size()[ScrollAxis()], kShortestCell);
}

void LoopScrollRect::PrepareContent() {
  if (!content) return;
  if (ScrollAxis() == kHorizontal) {
    // Anchors and pivot sit at the edge where the list starts, so a change in length moves only
    // the far end. Across the scroll direction the content spans the view.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
  } else {
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
  }
}

LoopScrollRect::Span LoopScrollRect::ViewSpan() const {
  if (!content) return {};
  const Vec2 position = content->AnchoredPosition();
  // Scrolling on moves the content backwards: at x = -150, a view 400 long spans 150 to 550.
  const float start = ScrollAxis() == kHorizontal ? -position.x : position.y;
  return {start, start + Viewport().Size()[ScrollAxis()]};
}

LoopScrollRect::Span LoopScrollRect::CellSpan() const {
  float length = 0;
  // Every cell must still exist here, which is why UpdateCellsNow drops the lost ones first.
  for (const Ref<Object>& cell : cells_) length += LengthOf(*cell);
  if (cells_.size() > 1) length += spacing * static_cast<float>(cells_.size() - 1);
  return {0, length};
}

void LoopScrollRect::Layout() {
  if (!content) return;
  const bool isHorizontal = ScrollAxis() == kHorizontal;
  float at = 0;
  for (const Ref<Object>& cell : cells_) {
    cell->SetAnchors(isHorizontal ? Vec2(0, 0.5f) : Vec2(0.5f, 1),
                     isHorizontal ? Vec2(0, 0.5f) : Vec2(0.5f, 1));
    cell->SetPivot(isHorizontal ? Vec2(0, 0.5f) : Vec2(0.5f, 1));
    cell->SetAnchoredPosition(Along(at));
    at += LengthOf(*cell) + spacing;
  }
  Vec2 delta = content->SizeDelta();
  // The content's anchors coincide on this axis, so the delta is the length itself.
  delta[ScrollAxis()] = CellSpan().end;
  content->SetSizeDelta(delta);
}

Object& LoopScrollRect::MakeCell(int index) {
  Object& cell = prefabSource->Clone(content);
  cell.name = fmt::format("{}{}", prefabSource->name, index);
  cell.SetActive(true);
  // The cell learns its index before the caller measures it, so it may still change its length.
  cell.CallComponents("ScrollCellIndex", int64_t{index});
  return cell;
}

float LoopScrollRect::NewItemAtEnd() {
  // Zero tells the callers' loops that there is nothing more to add. Otherwise they get the length
  // by which the list grew, with its gap.
  if (!content || !prefabSource || itemEnd_ >= totalCount) return 0;
  const float gap = cells_.empty() ? 0 : spacing;
  Object& cell = MakeCell(itemEnd_++);
  cells_.emplace_back(&cell);
  Layout();
  return LengthOf(cell) + gap;
}

float LoopScrollRect::NewItemAtStart() {
  if (!content || !prefabSource || itemStart_ <= 0 || itemStart_ > totalCount) return 0;
  const float gap = cells_.empty() ? 0 : spacing;
  Object& cell = MakeCell(--itemStart_);
  cell.SetSiblingIndex(0);
  cells_.emplace_front(&cell);
  const float length = LengthOf(cell) + gap;
  Layout();
  // The new cell pushes the others along by its length, so the content moves back by as much and
  // the view does not jump.
  ShiftContent(-Along(length));
  return length;
}

float LoopScrollRect::DeleteItemAtEnd() {
  // The last remaining cell is never removed.
  if (cells_.size() < 2) return 0;
  const float length = LengthOf(*cells_.back()) + spacing;
  // The cell goes only if those that are left still reach Keep() beyond the end of the view.
  if (CellSpan().end - length < ViewSpan().end + Keep()) return 0;
  cells_.back()->Destroy();
  cells_.pop_back();
  --itemEnd_;
  Layout();
  return length;
}

float LoopScrollRect::DeleteItemAtStart() {
  if (cells_.size() < 2) return 0;
  const float length = LengthOf(*cells_.front()) + spacing;
  // `length` is taken off since the view's start will be counted from the next cell once this one
  // has gone.
  if (ViewSpan().start - length < Keep()) return 0;
  cells_.front()->Destroy();
  cells_.pop_front();
  ++itemStart_;
  Layout();
  ShiftContent(Along(length));
  return length;
}

bool LoopScrollRect::UpdateEnds(Span view, Span cells, float expandOffset) {
  expandOffset_ = expandOffset;
  // `view` and `cells` describe the state before any change here. The totals add what has changed
  // since, so the loops need not measure again.
  float endTotal = 0;
  if (view.end > cells.end - expandOffset) {
    float size = NewItemAtEnd();
    endTotal = size;
    while (size > 0 && view.end > cells.end + endTotal) endTotal += size = NewItemAtEnd();
  } else if (view.end < cells.end - threshold) {
    float size = DeleteItemAtEnd();
    endTotal = size;
    while (size > 0 && view.end < cells.end - threshold - endTotal) {
      endTotal += size = DeleteItemAtEnd();
    }
  }
  float startTotal = 0;
  if (view.start < cells.start + expandOffset) {
    float size = NewItemAtStart();
    startTotal = size;
    while (size > 0 && view.start < cells.start - startTotal) startTotal += size = NewItemAtStart();
  } else if (view.start > cells.start + threshold) {
    float size = DeleteItemAtStart();
    startTotal = size;
    while (size > 0 && view.start > cells.start + threshold + startTotal) {
      startTotal += size = DeleteItemAtStart();
    }
  }
  return endTotal > 0 || startTotal > 0;
}

void LoopScrollRect::RefillCells(int offset) {
  for (const Ref<Object>& cell : cells_) {
    // A cell may already have been destroyed by other code.
    if (cell) cell->Destroy();
  }
  cells_.clear();
  if (!content) return;
  PrepareContent();
  // Begins with an empty range at `offset`, from which cells can be added in both directions.
  itemStart_ = itemEnd_ = std::clamp(offset, 0, std::max(totalCount, 0));
  Vec2 position = content->AnchoredPosition();
  position[ScrollAxis()] = 0;
  content->SetAnchoredPosition(position);
  StopMovement();
  Layout();
  const float viewLength = Viewport().Size()[ScrollAxis()];
  // With a view of 500, cells of 100 without spacing and 100 items, an offset of 98 adds items 98
  // and 99 here and 97 to 95 below.
  while (CellSpan().end < viewLength && NewItemAtEnd() > 0) {
  }
  // Near the end, the items before fill the rest of the view.
  while (CellSpan().end < viewLength && NewItemAtStart() > 0) {
  }
}

void LoopScrollRect::RefreshCells() {
  for (size_t i = 0; i < cells_.size(); ++i) {
    // Tells existing cells their index again, so they can update themselves without being made
    // anew.
    if (cells_[i]) cells_[i]->CallComponents("ScrollCellIndex", int64_t{itemStart_} + int64_t(i));
  }
}

Rect LoopScrollRect::ContentBounds() const {
  const Rect bounds = ScrollView::ContentBounds();
  if (cells_.empty()) return bounds;
  // Items without a cell are assumed to be as long as the average one. The added spacing gives
  // each cell its own gap: five of 100 with a spacing of 10 make (540 + 10) / 5 = 110.
  const float average = (CellSpan().end + spacing) / static_cast<float>(cells_.size());
  const float before = average * static_cast<float>(itemStart_);
  const float after = average * static_cast<float>(std::max(totalCount - itemEnd_, 0));
  if (ScrollAxis() == kHorizontal) {
    return Rect::Between(bounds.Min() - Vec2(before, 0), bounds.Max() + Vec2(after, 0));
  }
  // Later items lie below, so they extend the minimum, and earlier ones the maximum.
  return Rect::Between(bounds.Min() - Vec2(0, after), bounds.Max() + Vec2(0, before));
}

void LoopScrollRect::OnEnable() {
  ScrollView::OnEnable();
  PrepareContent();
}

void LoopScrollRect::OnLateUpdate() {
  ScrollView::OnLateUpdate();
  // Runs after the base class, so the cells are matched to the position it leaves.
  UpdateCellsNow();
}

void LoopScrollRect::UpdateCellsNow() {
  std::erase_if(cells_, [](const Ref<Object>& cell) { return !cell; });
  if (content && prefabSource) UpdateCells(ViewSpan(), CellSpan());
}

}  // namespace tesslo
