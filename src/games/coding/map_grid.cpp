/*
 * Keeps the board in one row-major vector. Reads and writes by cell share one bounds-checked
 * index, so a cell off the board throws instead of landing in a neighbouring row.
 */
#include "games/coding/map_grid.h"

#include <fmt/core.h>

#include <stdexcept>

namespace tesslo {

MapGrid::MapGrid(int columns, int rows, int fill)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * rows, fill) {}

bool MapGrid::Contains(GridCell cell) const {
  return cell.x >= 0 && cell.y >= 0 && cell.x < columns_ && cell.y < rows_;
}

int MapGrid::At(GridCell cell) const { return cells_[Index(cell)]; }

void MapGrid::Set(GridCell cell, int value) { cells_[Index(cell)] = value; }

size_t MapGrid::Index(GridCell cell) const {
  if (!Contains(cell)) {
    throw std::out_of_range(
        fmt::format("cell ({}, {}) lies outside a {} by {} map", cell.x, cell.y, columns_, rows_));
  }
  // With 5 columns, cell (3, 2) is entry 2 * 5 + 3 = 13.
  return static_cast<size_t>(cell.y) * columns_ + cell.x;
}

}  // namespace tesslo
