/// The board of a coding map: a grid of integers, x to the right and y downward from the top left.
/// Tiles that a robot stands on lie at even column and row; the cells between two of them are the
/// connectors that a step crosses.
#pragma once

#include <vector>

namespace tesslo {

struct GridCell {
  int x = 0;
  int y = 0;

  constexpr GridCell operator+(GridCell o) const { return {x + o.x, y + o.y}; }
  constexpr GridCell operator*(int factor) const { return {x * factor, y * factor}; }
  bool operator==(const GridCell&) const = default;
};

/// The grid's vocabulary. The values from 9 to 30 draw a piece and an overlay of their own and have
/// no rule; every value above 30 is an item kind.
struct TileType {
  enum : int {
    NONE = -1,
    START = 0,
    END = 1,
    LOAD_VERTICAL = 2,
    LOAD_HORIZONTAL = 3,
    MOVING_VERTICAL_UP = 4,
    MOVING_VERTICAL_DOWN = 5,
    MOVING_HORIZONTAL_LEFT = 6,
    MOVING_HORIZONTAL_RIGHT = 7,
    NORMAL_TREE = 8,
    HURDLE = 15,
    ITEM = 31,
  };
};

constexpr bool IsItem(int value) { return value >= TileType::ITEM; }

class MapGrid {
 public:
  MapGrid() = default;
  /// Every cell starts as `fill`.
  MapGrid(int columns, int rows, int fill);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool Contains(GridCell cell) const;
  /// Throws std::out_of_range outside the grid.
  int At(GridCell cell) const;
  void Set(GridCell cell, int value);

  /// Every cell in reading order: rows top to bottom, each from the left.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (int y = 0; y < rows_; ++y) {
      for (int x = 0; x < columns_; ++x) visit(GridCell{x, y}, cells_[Index({x, y})]);
    }
  }

 private:
  size_t Index(GridCell cell) const;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<int> cells_;
};

}  // namespace tesslo
