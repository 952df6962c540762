/// Components that place their object's active children in a row, a column or a grid. They move
/// them only when the arrangement changes, so a child can be dragged or tweened in between.
#pragma once

#include "engine/core/alignment.h"
#include "engine/ui/layout.h"

namespace tesslo {

class LayoutGroup : public Component {
 public:
  SizeWish Wish(Axis axis) const;
  void Arrange(Axis axis);

  /// Left, bottom, right and top.
  Vec4 padding{0};
  Alignment alignment = Alignment::UpperLeft;

  TESSLO_DESCRIBE(LayoutGroup, (Component), padding, alignment)

 protected:
  using Items = std::vector<Object*>;
  /// Measured from the left or the top, inside the padding.
  struct Slot {
    float start;
    float size;
  };

  virtual SizeWish InnerWish(const Items& items, Axis axis) const = 0;
  virtual std::vector<Slot> Slots(const Items& items, Axis axis) const = 0;

  /// The size inside the padding.
  float Room(Axis axis) const;
  /// The share of spare room that goes before the children.
  float Lead(Axis axis) const;

 private:
  void OnEnable() override;
  Items CollectItems() const;

  // For each axis.
  Fingerprint arranged_[2];
  std::vector<Ref<Object>> placed_[2];
};

class LineLayout : public LayoutGroup {
 public:
  float spacing = 0;
  /// Gives the children the size that they ask for, instead of leaving them their own.
  bool controlWidth = false;
  bool controlHeight = false;
  /// Shares out the spare room among all children.
  bool expandWidth = false;
  bool expandHeight = false;

  TESSLO_DESCRIBE(LineLayout, (LayoutGroup), spacing, controlWidth, controlHeight, expandWidth,
                  expandHeight)

 protected:
  explicit LineLayout(Axis along) : along_(along) {}

 private:
  SizeWish InnerWish(const Items& items, Axis axis) const override;
  std::vector<Slot> Slots(const Items& items, Axis axis) const override;
  bool Controls(Axis axis) const { return axis == kHorizontal ? controlWidth : controlHeight; }
  SizeWish ItemWish(const Object& item, Axis axis) const;

  Axis along_;
};

class HorizontalLayout : public LineLayout {
 public:
  HorizontalLayout() : LineLayout(kHorizontal) {}
  TESSLO_DESCRIBE(HorizontalLayout, (LineLayout))
};

class VerticalLayout : public LineLayout {
 public:
  VerticalLayout() : LineLayout(kVertical) {}
  TESSLO_DESCRIBE(VerticalLayout, (LineLayout))
};

class GridLayout : public LayoutGroup {
 public:
  Vec2 cellSize{100};
  Vec2 spacing{0};
  /// Fixes one of the two; with neither, as many columns as fit. Fixed rows fill column by column.
  int columns = 0;
  int rows = 0;

  TESSLO_DESCRIBE(GridLayout, (LayoutGroup), cellSize, spacing, columns, rows)

 private:
  SizeWish InnerWish(const Items& items, Axis axis) const override;
  std::vector<Slot> Slots(const Items& items, Axis axis) const override;
  int CellsAlong(Axis axis, int count) const;
  float Extent(Axis axis, int count) const;
};

}  // namespace tesslo
