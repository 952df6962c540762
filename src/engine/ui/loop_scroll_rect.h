/// A scroll view over many items that keeps cells only for the items near the view. Each cell is a
/// copy of `prefabSource`; when a cell comes to stand for an item, ScrollCellIndex(index) is called
/// on its components. The cells line up along the one axis that scrolls, from the content's start,
/// its left or its top; the list sets the content's anchors and size itself.
#pragma once

#include <deque>

#include "engine/ui/scroll_view.h"

namespace tesslo {

class LoopScrollRect : public ScrollView {
 public:
  /// Where the cells line up. Switching `horizontal` or `vertical` off only stops the scrolling.
  enum class Direction { Horizontal, Vertical };
  TESSLO_DESCRIBE_NESTED_ENUM(Direction, Horizontal, Vertical)

  /// Makes the cells afresh, item `offset` first at the view's start.
  void RefillCells(int offset = 0);
  /// Binds the cells that exist to their items again, in place.
  void RefreshCells();
  /// What each frame does after the content has moved, at once.
  void UpdateCellsNow();
  /// The item of the first cell, and one past that of the last.
  int FirstItem() const { return itemStart_; }
  int EndItem() const { return itemEnd_; }
  const std::deque<Ref<Object>>& Cells() const { return cells_; }

  Direction direction = Direction::Vertical;
  int totalCount = 0;
  /// An inactive object to copy.
  Ref<Object> prefabSource;
  float spacing = 0;
  /// A cell goes only once it lies this far outside the view.
  float threshold = 200;

  TESSLO_DESCRIBE(LoopScrollRect, (ScrollView), direction, totalCount, prefabSource, spacing,
                  threshold, RefillCells, RefreshCells)

 protected:
  /// Distances along the axis from the content's start.
  struct Span {
    float start = 0;
    float end = 0;
  };

  Axis ScrollAxis() const { return direction == Direction::Horizontal ? kHorizontal : kVertical; }
  Span ViewSpan() const;
  Span CellSpan() const;

  // One cell at one end. Each gives the length that came or went; 0 when nothing could be done.
  float NewItemAtStart();
  float NewItemAtEnd();
  float DeleteItemAtStart();
  float DeleteItemAtEnd();

  /// Once a frame, after the content has moved: adds or removes cells at either end, and says
  /// whether it changed any. Cells are made before the view reaches them by `expandOffset`.
  virtual bool UpdateCells(Span view, Span cells) { return UpdateEnds(view, cells, 0); }
  bool UpdateEnds(Span view, Span cells, float expandOffset);

  Rect ContentBounds() const override;
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  Object& MakeCell(int index);
  float LengthOf(const Object& cell) const;
  /// The way forward along the axis, in the viewport's space, for a distance.
  Vec2 Along(float distance) const;
  void PrepareContent();
  void Layout();
  /// What a cell that goes must leave beyond the view: never less than what makes a cell come,
  /// or the two would take turns.
  float Keep() const { return std::max(threshold, expandOffset_); }

  std::deque<Ref<Object>> cells_;
  int itemStart_ = 0;
  int itemEnd_ = 0;
  float expandOffset_ = 0;
};

}  // namespace tesslo
