/// The text file of one stage of a coding game, "StemCoding_<exercise>/MapData/map<stage>", and
/// where its tiles lie on the map area.
///
/// Lines end in LF, CR LF or CR, and fields are split on "|". Both kinds start with the board's
/// origin and scale ("100|400|0.5") and end with the grid, top row first:
///
///     block game                         drag game
///     2  robot colour ("Blue")           2  first robot's place and the spacing ("-420|-60|160")
///     3  item kind to collect ("31")     3  robot colours ("Blue|Red")
///     4  palette ("right|down|obtain")
///     5  number of program slots
///
/// Decimals always have a point, blanks around a number do not count, and empty lines at the end
/// are ignored. A grid row shorter than the first is padded with empty cells.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "games/coding/map_grid.h"

namespace tesslo {

/// The tile edge at scale 1, in the map area's units.
constexpr float MAP_SIZE = 267.0f;
/// How far above its tile's middle a robot stands, at scale 1.
constexpr float ROBO_CORRECTION_Y = 60;
/// A robot's picture is this share of a tile.
constexpr float kRoboRendererShare = 0.7f;

/// Why a text is no map; the message starts with the line.
class MapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The board's origin and scale, from a map's first line.
struct MapLayout {
  int mapX = 0;
  int mapY = 0;
  float perScale = 1;
  float tileSize = MAP_SIZE;

  /// The middle of a cell in the map area's local space (y up).
  Vec2 MapPoation(GridCell cell) const;
  /// Where a robot on that cell stands.
  Vec2 RoboPosition(GridCell cell) const;
  float RoboRendererSize() const { return kRoboRendererShare * tileSize; }
};

struct BlockMapData {
  MapLayout layout;
  /// Names the robot's model and texture.
  std::string roboColor;
  /// The grid value of the items to collect.
  int itemKind = 0;
  /// The palette: each a name of a way or "obtain", in file order.
  std::vector<std::string> strBlockList;
  int emptyCount = 0;
  MapGrid mapData;
  /// Cells that hold the item kind to collect.
  int itemMaxCount = 0;
  /// The last START in reading order.
  int roboInitIdx_x = 0;
  int roboInitIdx_y = 0;

  GridCell StartCell() const { return {roboInitIdx_x, roboInitIdx_y}; }
};

struct DragMapData {
  MapLayout layout;
  /// The first robot's place in the renderer area, and the distance from one robot to the next.
  float roboX = 0;
  float roboY = 0;
  float roboSpacing = 0;
  /// One robot of each colour, in this order.
  std::vector<std::string> roboColors;
  MapGrid mapData;

  /// The home of robot `index` in the renderer area.
  Vec2 RendererPosition(int index) const;
  Vec3 ModelPosition(int index) const;
  /// Where the tutorial hand starts: just below the first robot.
  Vec2 HandPosition() const;
};

/// The robot of that colour: its model template, the texture that its camera fills, and the name
/// of the object that shows it on the board.
std::string RoboModelPath(std::string_view color);
std::string RoboTexturePath(std::string_view color);
std::string RoboRendererName(std::string_view color);

/// Where a robot's model stands, far from the board, to be filmed into its texture. Each further
/// robot of a map stands `shift` further along.
Vec3 RoboModelPosition(float shift = 0);

/// "StemCoding_{0}/MapData/map{1}" with the exercise id and the stage, from 0.
std::string MapPath(int exerciseID, int gamePlayCount);

/// Both throw MapError.
BlockMapData ParseBlockMap(std::string_view text);
DragMapData ParseDragMap(std::string_view text);

/// Whether a scene with that many palette places can show every block of the map; when it cannot,
/// the error is logged and the stage does not start.
bool PaletteFits(const BlockMapData& map, size_t places);

/// The map of the file at `path`, or none with the reason logged as an error. No text means that
/// there is no such file.
std::optional<BlockMapData> ReadBlockMap(std::string_view path,
                                         std::optional<std::string_view> text);
std::optional<DragMapData> ReadDragMap(std::string_view path, std::optional<std::string_view> text);

}  // namespace tesslo
