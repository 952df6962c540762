/// What both coding games build alike: their row, checked; their music and the narrator's intro;
/// the board of a map; a robot's model.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "content/masterdata/tables/tesslo2_stem_coding.h"
#include "engine/core/task.h"
#include "games/coding/map_file.h"
#include "games/coding/tile_map_item.h"
#include "games/coding/tile_piece.h"

namespace tesslo {

/// The current exercise's row, or none after the reason is logged: no row, or no stage. A short
/// sound list is logged and plays, silent where it has no sound.
const MasterInfoTesslo2StemCoding* FindCodingRow();

/// The row's music, looping under the whole game; a row without music is logged and plays on.
void StartCodingMusic(const MasterInfoTesslo2StemCoding& row);
/// The narrator says the row's intro; done once it has been said. Its close sentence is kept for
/// the outro.
Task SayCodingIntro(MasterInfoTesslo2StemCoding row);

/// One piece for each cell of 0 or more under `mapArea`, in reading order; none, after the error,
/// when a value has no piece, which stops the drawing there.
std::optional<std::vector<Ref<TileMapItem>>> DrawBoard(Object& mapArea, const MapLayout& layout,
                                                       const MapGrid& grid, CodingGame game,
                                                       const std::string& soundPath);
TileMapItem* TileAt(std::span<const Ref<TileMapItem>> tiles, GridCell cell);

/// The model of the robot of that colour under `area`, whose loader calls `onLoad` once the
/// figure stands; none, after the error, when there is no such robot.
Object* MakeRoboModel(Object& area, const std::string& color, Vec3 position, const Referable* owner,
                      std::function<void()> onLoad);

}  // namespace tesslo
