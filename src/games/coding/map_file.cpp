/*
 * Turns a map's text into the layout, robots and grid of a stage, for both coding games. The
 * header lines come in a fixed order, each taken by one call on MapReader, and all that follows
 * them is the grid, so the order of calls in the two parse functions is the file format. A fault
 * throws MapError from whatever depth it is found at, and the read functions turn it into a logged
 * error and an empty result. The rest computes positions from the parsed numbers and builds asset
 * paths.
 */
#include "games/coding/map_file.h"

#include <fmt/core.h>

#include <cmath>
#include <span>

#include "engine/core/describe.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "games/coding/robo_turn.h"

namespace tesslo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr float kRoboModelX = 1000;
constexpr float kRoboModelY = 1000;
constexpr float kRoboModelZ = 200;

// Blank lines inside the text are kept, so that line numbers in errors match the file; those at
// the end are dropped, or they would count as grid rows. The views point into `text`, which must
// outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
  // Left in place, the mark would stick to the first number and the origin's x would be refused.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == text.npos) break;
    // A carriage return with its line feed is one break; taken as two, it would put an empty line
    // after each real one.
    text.remove_prefix(end + (text.substr(end, 2) == "\r\n" ? 2 : 1));
  }
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  return lines;
}

/// Reads a map's lines from the top; every error names the line, counted from 1.
class MapReader {
 public:
  explicit MapReader(std::string_view text) : lines_(SplitLines(text)) {}

  /// The next line, for the part of the header that it holds.
  std::string_view Next(std::string_view what) {
    line_ = next_ + 1;
    if (next_ >= lines_.size()) Fail(fmt::format("the map ends before its {}", what));
    return lines_[next_++];
  }

  std::vector<std::string> Fields(std::string_view what, size_t count) {
    std::vector<std::string> fields = Split(Next(what), '|');
    // Only too few fields are an error; further ones stay in the result and the callers here
    // ignore them.
    if (fields.size() < count) {
      Fail(fmt::format("the {} needs {} fields, not {}", what, count, fields.size()));
    }
    return fields;
  }

  int Integer(std::string_view field, std::string_view what) const {
    const std::optional<int> value = ParseNumber<int>(Trim(field));
    if (!value) Fail(fmt::format("the {} \"{}\" is no whole number", what, field));
    return *value;
  }

  float Decimal(std::string_view field, std::string_view what) const {
    const std::optional<float> value = ParseNumber<float>(Trim(field));
    // Infinity and not-a-number are turned away too, since they would spread into every position
    // computed from them.
    if (!value || !std::isfinite(*value)) {
      Fail(fmt::format("the {} \"{}\" is no decimal number written with a point", what, field));
    }
    return *value;
  }

  MapLayout Layout() {
    const std::vector<std::string> fields = Fields("origin and scale", 3);
    MapLayout layout{.mapX = Integer(fields[0], "origin x"),
                     .mapY = Integer(fields[1], "origin y"),
                     .perScale = Decimal(fields[2], "scale")};
    // A scale of 0 would put all tiles on one point, and a negative one would mirror the board.
    if (layout.perScale <= 0) Fail(fmt::format("the scale {} is not above 0", layout.perScale));
    layout.tileSize = layout.perScale * MAP_SIZE;
    return layout;
  }

  /// The rest of the file, padded with empty cells where a row is short.
  MapGrid Grid() {
    const size_t first = next_;
    // This read only counts the columns and makes sure that there is a row at all; the loop below
    // goes back to `first` and reads the same line again for its cells.
    const int columns = static_cast<int>(Split(Next("grid"), '|').size());
    MapGrid grid(columns, static_cast<int>(lines_.size() - first), TileType::NONE);
    for (next_ = first; next_ < lines_.size(); ++next_) {
      line_ = next_ + 1;
      const std::vector<std::string> fields = Split(lines_[next_], '|');
      // The first row sets the width. If it has 5 cells, a row of 4 keeps NONE in its last cell
      // and a row of 6 is refused.
      if (fields.size() > static_cast<size_t>(columns)) {
        Fail(fmt::format("the grid row has {} cells, more than the {} of the first", fields.size(),
                         columns));
      }
      for (size_t x = 0; x < fields.size(); ++x) {
        const GridCell cell{static_cast<int>(x), static_cast<int>(next_ - first)};
        grid.Set(cell, Integer(fields[x], "cell"));
      }
    }
    return grid;
  }

  [[noreturn]] void Fail(std::string_view reason) const {
    throw MapError(fmt::format("line {}: {}", line_, reason));
  }

  /// For errors about the map as a whole.
  [[noreturn]] static void Refuse(std::string_view reason) { throw MapError(std::string(reason)); }

 private:
  std::vector<std::string_view> lines_;
  size_t next_ = 0;
  /// The line read last, from 1.
  size_t line_ = 0;
};

int CountStarts(const MapGrid& grid) {
  int starts = 0;
  grid.ForEach([&](GridCell, int value) { starts += value == TileType::START; });
  return starts;
}

std::vector<std::string> Names(MapReader& reader, std::string_view what) {
  std::vector<std::string> names = Split(reader.Next(what), '|');
  for (const std::string& name : names) {
    // A text such as "Red||Blue" is refused here, before an empty colour could become part of an
    // asset path.
    if (name.empty()) reader.Fail(fmt::format("an empty name in the {}", what));
  }
  return names;
}

void CheckBlocks(MapReader& reader, std::span<const std::string> blocks) {
  for (const std::string& block : blocks) {
    const std::optional<roboDirection> meaning = EnumFromName<roboDirection>(block);
    // `none` is a name of the enum as well but no block, so finding the name is not enough.
    if (!meaning || *meaning == roboDirection::none) {
      reader.Fail(
          fmt::format("\"{}\" is no block; blocks are up, down, left, right and obtain", block));
    }
  }
}

// Shared by both kinds of map, which differ only in `parse`. Only MapError is caught; any other
// exception passes through to the caller.
template <class Map>
std::optional<Map> ReadMap(std::string_view path, std::optional<std::string_view> text,
                           Map (*parse)(std::string_view)) {
  if (!text) {
    Log::Error("The coding map {} is missing", path);
    return std::nullopt;
  }
  try {
    return parse(*text);
  } catch (const MapError& error) {
    Log::Error("The coding map {} is refused: {}", path, error.what());
    return std::nullopt;
  }
}

}  // namespace

// Rows count downwards while y grows upwards, hence the minus. With the origin at (-200, 150) and
// tiles of 50, cell (2, 1) lies at (-100, 100).
Vec2 MapLayout::MapPoation(GridCell cell) const {
  return {tileSize * static_cast<float>(cell.x) + static_cast<float>(mapX),
          static_cast<float>(mapY) - tileSize * static_cast<float>(cell.y)};
}

Vec2 MapLayout::RoboPosition(GridCell cell) const {
  // The correction grows with the scale, so the robot sits at the same spot of its tile on a small
  // board and a large one.
  return MapPoation(cell) + Vec2(0, ROBO_CORRECTION_Y * perScale);
}

Vec3 RoboModelPosition(float shift) {
  return {kRoboModelX + shift, kRoboModelY + shift, kRoboModelZ};
}

Vec2 DragMapData::RendererPosition(int index) const {
  return {roboX + roboSpacing * static_cast<float>(index), roboY};
}

// The shift goes into both x and y, so the models stand on a diagonal. With a spacing of 100,
// index 2 gives (1200, 1200, 200).
Vec3 DragMapData::ModelPosition(int index) const {
  return RoboModelPosition(roboSpacing * static_cast<float>(index));
}

Vec2 DragMapData::HandPosition() const {
  // Starts from the first robot's place and takes off the correction that RoboPosition adds.
  return {roboX, roboY - ROBO_CORRECTION_Y * layout.perScale};
}

std::string RoboModelPath(std::string_view color) {
  return fmt::format("Prefabs/RoboModel/Robo{}", color);
}

std::string RoboTexturePath(std::string_view color) {
  return fmt::format("RenderTexture/Robo{}Texture", color);
}

std::string RoboRendererName(std::string_view color) { return fmt::format("robo_{}", color); }

std::string MapPath(int exerciseID, int gamePlayCount) {
  return fmt::format("StemCoding_{}/MapData/map{}", exerciseID, gamePlayCount);
}

BlockMapData ParseBlockMap(std::string_view text) {
  MapReader reader(text);
  // Each read moves on by one line, so a call added, removed or moved here shifts the meaning of
  // all the lines after it.
  BlockMapData map{.layout = reader.Layout()};
  map.roboColor = reader.Next("robot colour");
  if (map.roboColor.empty()) reader.Fail("the robot colour is empty");
  map.itemKind = reader.Integer(reader.Next("item kind"), "item kind");
  map.strBlockList = Names(reader, "palette");
  CheckBlocks(reader, map.strBlockList);
  map.emptyCount = reader.Integer(reader.Next("slot count"), "slot count");
  if (map.emptyCount < 1) reader.Fail(fmt::format("{} program slots are too few", map.emptyCount));
  map.mapData = reader.Grid();

  bool hasStart = false;
  map.mapData.ForEach([&](GridCell cell, int value) {
    // Only items of the wanted kind count towards the goal; items of other kinds may lie on the
    // board too.
    if (IsItem(value) && value == map.itemKind) ++map.itemMaxCount;
    if (value != TileType::START) return;
    hasStart = true;
    // If the grid has several STARTs, the one visited last gives the robot its place.
    map.roboInitIdx_x = cell.x;
    map.roboInitIdx_y = cell.y;
  });
  // The fault belongs to the whole grid, so it is reported without the number of the line read
  // last.
  if (!hasStart) MapReader::Refuse("the grid has no START tile (0) for the robot");
  return map;
}

DragMapData ParseDragMap(std::string_view text) {
  MapReader reader(text);
  DragMapData map{.layout = reader.Layout()};
  const std::vector<std::string> place = reader.Fields("robots' place and spacing", 3);
  map.roboX = reader.Decimal(place[0], "robots' x");
  map.roboY = reader.Decimal(place[1], "robots' y");
  map.roboSpacing = reader.Decimal(place[2], "robots' spacing");
  map.roboColors = Names(reader, "robot colours");
  map.mapData = reader.Grid();

  const int starts = CountStarts(map.mapData);
  // A START takes only one robot, so there must be at least as many as robots: two for three
  // robots is refused, while spare ones are fine.
  if (starts < static_cast<int>(map.roboColors.size())) {
    MapReader::Refuse(fmt::format("the grid has {} START tiles (0) for {} robots", starts,
                                  map.roboColors.size()));
  }
  return map;
}

bool PaletteFits(const BlockMapData& map, size_t places) {
  if (map.strBlockList.size() <= places) return true;
  Log::Error("The coding map's palette needs {} places, and the scene has {}",
             map.strBlockList.size(), places);
  return false;
}

std::optional<BlockMapData> ReadBlockMap(std::string_view path,
                                         std::optional<std::string_view> text) {
  return ReadMap(path, text, &ParseBlockMap);
}

std::optional<DragMapData> ReadDragMap(std::string_view path,
                                       std::optional<std::string_view> text) {
  return ReadMap(path, text, &ParseDragMap);
}

}  // namespace tesslo
