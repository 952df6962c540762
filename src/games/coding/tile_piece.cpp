/*
 * Maps a grid value to template paths and overlay rules by plain comparisons, without any state.
 * The value picks the overlay directly, while the piece number first goes through a mapping that
 * depends on the game.
 */
#include "games/coding/tile_piece.h"

#include <fmt/core.h>

#include "games/coding/map_grid.h"

namespace tesslo {
namespace {

constexpr int kMarkedTree = 16;
constexpr int kMarkedVerticalRoad = 17;
constexpr int kBlockingVerticalRoad = 18;
constexpr int kMarkedHorizontalRoad = 19;
constexpr int kBlockingHorizontalRoad = 20;

}  // namespace

// In the block game 31 becomes 8, 18 becomes 2 and 20 becomes 3, while 0 to 14 and 21 to 30 stay
// as they are.
int PieceNumber(int value, CodingGame game) {
  if (game == CodingGame::Drag) return value;
  if (IsItem(value) || value == TileType::HURDLE || value == kMarkedTree) {
    return TileType::NORMAL_TREE;
  }
  if (value == kMarkedVerticalRoad || value == kBlockingVerticalRoad) {
    return TileType::LOAD_VERTICAL;
  }
  if (value == kMarkedHorizontalRoad || value == kBlockingHorizontalRoad) {
    return TileType::LOAD_HORIZONTAL;
  }
  return value;
}

std::string PiecePath(int piece) { return fmt::format("Prefabs/TileMap{}", piece); }

std::string OverlayPath(int value) {
  if (value == TileType::START || value == TileType::END) {
    return "StemCoding_MapItem/Prefabs/EffectItem";
  }
  return fmt::format("StemCoding_MapItem/Prefabs/Coding_item_{}", value);
}

bool OverlayShownAtCreation(int tileType) {
  // 17 and 19 are missing here on purpose of the rule: their overlay is visible from the start,
  // though it still sounds at the first GameStart.
  return tileType != TileType::START && tileType != TileType::END && tileType != kMarkedTree &&
         tileType != kBlockingVerticalRoad && tileType != kBlockingHorizontalRoad;
}

bool OverlayBelongsToPlay(int tileType) { return tileType > TileType::END; }

bool OverlaySoundsWhenShown(int tileType) {
  // The range test needs the five marked constants to stay consecutive.
  return tileType >= kMarkedTree && tileType <= kBlockingHorizontalRoad;
}

}  // namespace tesslo
