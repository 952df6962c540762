/*
 * Feeds short map texts to the parsers of the two coding games and compares the grid, the layout
 * numbers and the error messages with values worked out by hand. The Parse functions throw
 * MapError at a bad text, while the Read functions also take a text that may be absent, log the
 * reason and return an empty optional. The rest checks how cell values choose their tile pieces
 * and overlays, and how asset paths are put together.
 */
#include "games/coding/map_file.h"

#include <gmock/gmock.h>

#include "games/coding/tile_piece.h"
#include "tests/support/log_capture.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Rows of a grid, top first, each from the left.
std::vector<std::vector<int>> Cells(const MapGrid& grid) {
  // The rows exist before the visit, so the callback can index them by cell.y. The values of a row
  // come out right only if ForEach goes from left to right.
  std::vector<std::vector<int>> rows(grid.Rows());
  grid.ForEach([&](GridCell cell, int value) { rows[cell.y].push_back(value); });
  return rows;
}

TEST(CodingMap, ABlockMapGivesItsHeaderGridItemsAndTheLastStart) {
  // The text has "\r\n" line ends, blanks around the 9 and empty lines at its end, none of which
  // may reach the result.
  const BlockMapData map = ParseBlockMap(
      "-300|200|0.8\r\nBlue\r\n31\r\nright|down|obtain\r\n 9 \r\n"
      "0|3|31|-1|40\r\n2|-1|-1|-1|2\r\n0|3|31|3|1\r\n\r\n\r\n");
  EXPECT_EQ(map.layout.mapX, -300);
  EXPECT_EQ(map.layout.mapY, 200);
  EXPECT_FLOAT_EQ(map.layout.perScale, 0.8f);
  // A tile is 267 wide at scale 1, so 267 * 0.8 = 213.6.
  EXPECT_FLOAT_EQ(map.layout.tileSize, 213.6f);
  EXPECT_EQ(map.roboColor, "Blue");
  EXPECT_EQ(map.itemKind, 31);
  EXPECT_THAT(map.strBlockList, ElementsAre("right", "down", "obtain"));
  EXPECT_EQ(map.emptyCount, 9);
  EXPECT_THAT(Cells(map.mapData),
              ElementsAre(ElementsAre(0, 3, 31, -1, 40), ElementsAre(2, -1, -1, -1, 2),
                          ElementsAre(0, 3, 31, 3, 1)));
  // 40 is an item of another kind.
  EXPECT_EQ(map.itemMaxCount, 2);
  // Zeros stand at the left of rows 0 and 2. The later one wins, and y counts rows from the top,
  // which gives {0, 2}.
  EXPECT_EQ(map.StartCell(), (GridCell{0, 2}));
}

TEST(CodingMap, ADragMapGivesItsRobotsAndPlacesThem) {
  // Here a lone "\r" ends a line, and the second line holds the robots' x, y and spacing.
  const DragMapData map = ParseDragMap("100|400|0.5\r-420.5|-60|160\rBlue|Red|Green\r0|3|1\r0\r0");
  EXPECT_FLOAT_EQ(map.roboX, -420.5f);
  EXPECT_FLOAT_EQ(map.roboSpacing, 160);
  EXPECT_THAT(map.roboColors, ElementsAre("Blue", "Red", "Green"));
  // Short rows are padded with empty cells.
  EXPECT_THAT(Cells(map.mapData),
              ElementsAre(ElementsAre(0, 3, 1), ElementsAre(0, -1, -1), ElementsAre(0, -1, -1)));
  // Robot 2 stands two spacings right of the first: -420.5 + 2 * 160 = -100.5.
  EXPECT_EQ(map.RendererPosition(2), Vec2(-100.5f, -60));
  EXPECT_EQ(map.ModelPosition(2), Vec3(1320, 1320, 200));
  // The hand starts at the first robot's x, 30 below its y of -60.
  EXPECT_EQ(map.HandPosition(), Vec2(-420.5f, -90));
  EXPECT_FLOAT_EQ(map.layout.RoboRendererSize(), 93.45f);

  const MapLayout& layout = map.layout;
  // A tile is 267 * 0.5 = 133.5 wide, so x = 100 + 2 * 133.5 = 367. Grid rows go down while y goes
  // up, so y = 400 - 133.5 = 266.5. A robot stands 30 higher on the same tile.
  EXPECT_EQ(layout.MapPoation({2, 1}), Vec2(367, 266.5f));
  EXPECT_EQ(layout.RoboPosition({2, 1}), Vec2(367, 296.5f));
  EXPECT_EQ(MapPath(7, 2), "StemCoding_7/MapData/map2");
  EXPECT_EQ(RoboModelPosition(), Vec3(1000, 1000, 200));
  EXPECT_EQ(RoboModelPath("Red"), "Prefabs/RoboModel/RoboRed");
  EXPECT_EQ(RoboTexturePath("Red"), "RenderTexture/RoboRedTexture");
  EXPECT_EQ(RoboRendererName("Red"), "robo_Red");
}

TEST(CodingMap, AMalformedMapIsRefusedWithItsLineAndReason) {
  const std::string block = "\nBlue\n31\nright|obtain\n8\n0|3|1\n";
  // The reason need only be part of the message. A missing START is reported without a line, since
  // it concerns the whole grid. An empty line inside the grid counts as a row with a bad cell,
  // unlike empty lines at the end.
  struct Case {
    std::string text;
    std::string reason;
  } cases[] = {
      {"", "line 1: the map ends before its origin and scale"},
      {"3|5" + block, "line 1: the origin and scale needs 3 fields, not 2"},
      {"3|5|0,8" + block, "line 1: the scale \"0,8\" is no decimal number written with a point"},
      {"3|x|0.8" + block, "line 1: the origin y \"x\" is no whole number"},
      {"3|5|0" + block, "line 1: the scale 0 is not above 0"},
      {"3|5|nan" + block, "the scale \"nan\" is no decimal number"},
      {"3|5|1\n\n31\nright\n8\n0|1", "line 2: the robot colour is empty"},
      {"3|5|1\nBlue\nmany\nright\n8\n0|1", "line 3: the item kind \"many\" is no whole number"},
      {"3|5|1\nBlue\n31\nright|jump\n8\n0|1", "line 4: \"jump\" is no block"},
      {"3|5|1\nBlue\n31\nright||up\n8\n0|1", "line 4: an empty name in the palette"},
      {"3|5|1\nBlue\n31\nnone\n8\n0|1", "line 4: \"none\" is no block"},
      {"3|5|1\nBlue\n31\nright\n0\n0|1", "line 5: 0 program slots are too few"},
      {"3|5|1\nBlue\n31\nright\n8", "line 6: the map ends before its grid"},
      {"3|5|1\nBlue\n31\nright\n8\n0|3|1\n2|-1|2|4", "line 7: the grid row has 4 cells"},
      {"3|5|1\nBlue\n31\nright\n8\n0|3|1\n\n2|-1|2", "line 7: the cell \"\" is no whole number"},
      {"3|5|1\nBlue\n31\nright\n8\n8|3|1", "the grid has no START tile (0)"},
  };
  for (const Case& c : cases) {
    try {
      ParseBlockMap(c.text);
      // Reached only if the parser accepts the text; the failure is recorded and the loop goes on
      // to the next case.
      ADD_FAILURE() << "took " << c.text;
    } catch (const MapError& error) {
      EXPECT_THAT(error.what(), HasSubstr(c.reason)) << c.text;
    }
  }
  EXPECT_THROW(ParseDragMap("3|5|1\n0|0|1.5|\nBlue|\n0|1"), MapError);
  // The second line lacks the spacing, which is needed even for a single robot.
  EXPECT_THROW(ParseDragMap("3|5|1\n0|0\nBlue\n0|1"), MapError);
  try {
    // A drag map needs as many START tiles as robots, and here one zero meets two colours.
    ParseDragMap("3|5|1\n0|0|100\nBlue|Red\n0|3|1");
    ADD_FAILURE();
  } catch (const MapError& error) {
    EXPECT_STREQ(error.what(), "the grid has 1 START tiles (0) for 2 robots");
  }
}

TEST(CodingMap, ReadingLogsWhyThereIsNoMap) {
  LogCapture log;
  // An empty optional means there is no text at all, which is logged as missing and not as
  // refused.
  EXPECT_FALSE(ReadBlockMap("StemCoding_3/MapData/map1", std::nullopt));
  EXPECT_FALSE(ReadDragMap("StemCoding_3/MapData/map2", "1|1|1\n0|0|1\nBlue\n1"));
  EXPECT_THAT(log.errors,
              ElementsAre("The coding map StemCoding_3/MapData/map1 is missing",
                          "The coding map StemCoding_3/MapData/map2 is refused: the grid has 0 "
                          "START tiles (0) for 1 robots"));
  // A byte order mark and blanks around numbers do not count; blank lines at the end neither.
  const std::optional<BlockMapData> map =
      ReadBlockMap("m", "\xEF\xBB\xBF 1 | 2 |\t1.5\nRed\n31\nup\n2\n0 | 2\n  \n");
  // FAIL leaves the test here, so the lines below can dereference the optional.
  if (!map) FAIL() << "the map is not read";
  EXPECT_EQ(map->layout.mapX, 1);
  EXPECT_FLOAT_EQ(map->layout.tileSize, 400.5f);
  EXPECT_EQ(map->mapData.Rows(), 1);
  // The palette holds only "up", so one place is enough; with none the check logs an error as well
  // as returning false.
  EXPECT_TRUE(PaletteFits(*map, 1));
  EXPECT_FALSE(PaletteFits(*map, 0));
  EXPECT_THAT(log.errors,
              testing::Contains("The coding map's palette needs 1 places, and the scene has 0"));
}

TEST(CodingMap, EachValueHasItsPieceAndOverlay) {
  struct Case {
    int value;
    int blockPiece;
    bool shownAtCreation;
  } cases[] = {{0, 0, false},  {1, 1, false},  {2, 2, true},  {7, 7, true},   {8, 8, true},
               {15, 8, true},  {16, 8, false}, {17, 2, true}, {18, 2, false}, {19, 3, true},
               {20, 3, false}, {31, 8, true},  {40, 8, true}, {99, 8, true},  {12, 12, true}};
  // In the block game 15 and 16 share piece 8, 17 and 18 piece 2, and 19 and 20 piece 3. Of each
  // pair only the odd value shows its overlay at creation. The drag game uses the value itself as
  // the piece number.
  for (const Case& c : cases) {
    EXPECT_EQ(PieceNumber(c.value, CodingGame::Block), c.blockPiece) << c.value;
    EXPECT_EQ(PieceNumber(c.value, CodingGame::Drag), c.value) << c.value;
    EXPECT_EQ(OverlayShownAtCreation(c.value), c.shownAtCreation) << c.value;
    EXPECT_EQ(OverlaySoundsWhenShown(c.value), c.value >= 16 && c.value <= 20) << c.value;
    EXPECT_EQ(OverlayBelongsToPlay(c.value), c.value > 1) << c.value;
  }
  EXPECT_EQ(PiecePath(8), "Prefabs/TileMap8");
  // Values 0 and 1 share one effect prefab, while 40 has a prefab with its own number.
  EXPECT_EQ(OverlayPath(0), "StemCoding_MapItem/Prefabs/EffectItem");
  EXPECT_EQ(OverlayPath(1), "StemCoding_MapItem/Prefabs/EffectItem");
  EXPECT_EQ(OverlayPath(40), "StemCoding_MapItem/Prefabs/Coding_item_40");
}

}  // namespace
}  // namespace tesslo
