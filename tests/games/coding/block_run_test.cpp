/*
 * Tests the rules of the block coding game by playing short programs on small maps written as
 * text. A map is parsed, a BlockRun is made from it and a program, and Next is called until the
 * run is over; the steps it returns are compared with expected ones built by small helpers. Tiles
 * lie at even coordinates and the connectors between them at odd ones, so a single step moves the
 * robot by two cells. The remaining tests cover what surrounds a run: slot and block names, the
 * start button, speech bubbles, answer records and sounds.
 */
#include "games/coding/block_run.h"
#include "games/coding/block_strip.h"

#include <gmock/gmock.h>

#include "engine/core/json.h"
#include "games/coding/coding_records.h"
#include "games/coding/coding_sounds.h"
#include "tests/support/log_capture.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Kind = RunStep::Kind;
using enum roboDirection;

// Puts a fixed header before the grid, so a test writes only the cells it is about. The 31 in the
// header is the kind of item to collect.
BlockMapData Map(const std::string& grid, const std::string& origin = "0|0|1") {
  return ParseBlockMap(origin + "\nBlue\n31\nright|down|up|left|obtain\n12\n" + grid);
}

// Collects every step including the closing one. There is no step limit, so the map and program
// handed in must let the run come to an end.
std::vector<RunStep> Play(const BlockMapData& map, const BlockProgram& program) {
  BlockRun run(map, program);
  std::vector<RunStep> steps;
  while (!run.IsOver()) steps.push_back(run.Next());
  return steps;
}

RunStep Move(int slot, roboDirection way, GridCell from, GridCell to) {
  return {.kind = Kind::Move, .slot = slot, .direction = way, .from = from, .to = to};
}

// A blocked step is still a Move and still uses up its slot; it differs in the flag and in ending
// where it began.
RunStep Blocked(int slot, roboDirection way, GridCell at) {
  return {
      .kind = Kind::Move, .slot = slot, .direction = way, .from = at, .to = at, .blocked = true};
}

RunStep Obtain(int slot, GridCell at, ItemTaken taken = ItemTaken::Nothing) {
  return {.kind = Kind::Obtain,
          .slot = slot,
          .direction = obtain,
          .from = at,
          .to = at,
          .taken = taken};
}

// A carry has no block of its own, so its slot is that of the block whose move put the robot on
// the conveyor.
RunStep Carry(int slot, roboDirection way, GridCell from, GridCell to) {
  return {.kind = Kind::Carry, .slot = slot, .direction = way, .from = from, .to = to};
}

RunStep End(Kind kind, int slot, GridCell at, std::string_view cause) {
  return {.kind = kind, .slot = slot, .from = at, .to = at, .causeFail = cause};
}

TEST(BlockRun, TheAnswerListsEverySlotUpToTheLastFilledOne) {
  // Blanks between blocks are kept and those after the last block are dropped, so six slots give
  // four entries here. The record writes obtain as "get" and an empty slot as "blank".
  EXPECT_THAT(AnswerList({right, obtain, none, down, none, none}),
              ElementsAre("right", "get", "blank", "down"));
  EXPECT_THAT(AnswerList({none, none, left}), ElementsAre("blank", "blank", "left"));
  EXPECT_THAT(AnswerList({none, none}), IsEmpty());
  // One block anywhere is enough to switch the button on, even though a run that meets a blank in
  // slot 0 fails at once.
  EXPECT_EQ(StartStateFor({none, up}), StartBtnState::On);
  EXPECT_EQ(StartStateFor({none, none}), StartBtnState::Off);
}

TEST(BlockRun, ADroppedBlockFindsItsSlotAndItsMeaning) {
  EXPECT_EQ(BlockSpritePath("obtain"), "Image/coding_block_obtain");
  EXPECT_EQ(BlockOfSprite("coding_block_left"), left);
  EXPECT_EQ(BlockOfSprite("coding_block_obtain"), obtain);
  // An empty slot has no block picture, so the name for none is refused like any other unknown
  // sprite.
  for (const char* sprite : {"coding_block_none", "coding_block_", "left", "coding_btn_start"}) {
    EXPECT_EQ(BlockOfSprite(sprite), std::nullopt) << sprite;
  }
  EXPECT_EQ(SlotName(11), "empty_11");
  EXPECT_EQ(SlotIndexOf(SlotName(11)), 11);
  for (const char* name : {"empty", "empty_", "empty_x", "empty_-1", "TileMap_3", "block_2"}) {
    EXPECT_EQ(SlotIndexOf(name), std::nullopt) << name;
  }
}

TEST(BlockRun, AMarkedConnectorBlocksTheStepAndTheProgramGoesOn) {
  const BlockMapData map =
      Map("0|18|8\n"
          "2|-1|-1\n"
          "8|-1|-1");
  // The connector 18 stops the step to the right, but slots 1 and 2 are still played. The failure
  // comes only when the program runs out on a tile that is not END, and it carries the last slot
  // played.
  EXPECT_THAT(
      Play(map, {right, obtain, down}),
      ElementsAre(Blocked(0, right, {0, 0}), Obtain(1, {0, 0}), Move(2, down, {0, 0}, {0, 2}),
                  End(Kind::Failure, 2, {0, 2}, kCauseStoppedInMiddle)));
  EXPECT_THAT(Play(map, {down, up, left, up}),
              ElementsAre(Move(0, down, {0, 0}, {0, 2}), Move(1, up, {0, 2}, {0, 0}),
                          Blocked(2, left, {0, 0}), Blocked(3, up, {0, 0}),
                          End(Kind::Failure, 3, {0, 0}, kCauseStoppedInMiddle)));
  for (const char* connector : {"-1", "16", "20"}) {
    EXPECT_TRUE(Play(Map(fmt::format("0|{}|1", connector)), {right})[0].blocked) << connector;
  }
}

TEST(BlockRun, AnEmptySlotEndsTheRunThere) {
  const BlockMapData map = Map("0|3|8|3|8|3|1");
  const BlockProgram program{right, obtain, none, right};
  EXPECT_THAT(AnswerList(program), ElementsAre("right", "get", "blank", "right"));
  // The block in slot 3 is never reached. The end carries the slot of the blank and its own cause,
  // not the one for a program that ran out.
  EXPECT_THAT(Play(map, program), ElementsAre(Move(0, right, {0, 0}, {2, 0}), Obtain(1, {2, 0}),
                                              End(Kind::Failure, 2, {2, 0}, kCauseBlank)));
  EXPECT_THAT(Play(map, {none, right}), ElementsAre(End(Kind::Failure, 0, {0, 0}, kCauseBlank)));
}

TEST(BlockRun, AWayOffTheGridIsBlockedAndAConveyorThereCarriesNobody) {
  // The road and the conveyor lie on the border, with no tile beyond them.
  const BlockMapData map =
      Map("0|3\n"
          "2|-1\n"
          "8|7");
  // A passable connector is not enough, a tile must lie behind it: the road at (1, 0) would lead
  // to (2, 0), and the grid has only columns 0 and 1.
  EXPECT_THAT(
      Play(map, {right, down, right}),
      ElementsAre(Blocked(0, right, {0, 0}), Move(1, down, {0, 0}, {0, 2}),
                  Blocked(2, right, {0, 2}), End(Kind::Failure, 2, {0, 2}, kCauseStoppedInMiddle)));
}

TEST(BlockRun, ConveyorsCarryTheRobotOnWithoutUsingASlot) {
  const BlockMapData map =
      Map("0|3|8|7|8|-1|-1\n"
          "-1|-1|-1|-1|5|-1|-1\n"
          "-1|-1|-1|-1|8|7|1");
  // One block brings the robot from (0, 0) to (6, 2): it walks to (2, 0), and three conveyors take
  // it on. Arriving at END closes the run at once, so the left in slot 1 is not played.
  EXPECT_THAT(Play(map, {right, left}),
              ElementsAre(Move(0, right, {0, 0}, {2, 0}), Carry(0, right, {2, 0}, {4, 0}),
                          Carry(0, down, {4, 0}, {4, 2}), Carry(0, right, {4, 2}, {6, 2}),
                          End(Kind::Success, 0, {6, 2}, kCauseSuccess)));
}

TEST(BlockRun, OnlyTheItemKindCountsAndEveryItemIsTakenOnce) {
  // The robot starts on the lower START; 31 is to be collected, 40 is another kind.
  const BlockMapData map =
      Map("0|3|31|3|40\n"
          "2|-1|2|-1|2\n"
          "0|3|31|3|1");
  EXPECT_EQ(map.itemMaxCount, 2);
  BlockRun run(map, {obtain, right, obtain, obtain, up, obtain, down, right});
  EXPECT_EQ(run.Next(), Obtain(0, {0, 2}));
  EXPECT_EQ(run.Next(), Move(1, right, {0, 2}, {2, 2}));
  EXPECT_EQ(run.Next(), Obtain(2, {2, 2}, ItemTaken::Target));
  EXPECT_TRUE(run.IsTaken({2, 2}));
  // The item is already taken, so a second obtain on the same tile is an ordinary step that finds
  // nothing.
  EXPECT_EQ(run.Next(), Obtain(3, {2, 2}));
  EXPECT_EQ(run.Next(), Move(4, up, {2, 2}, {2, 0}));
  EXPECT_EQ(run.Next(), Obtain(5, {2, 0}, ItemTaken::Target));
  EXPECT_EQ(run.Next(), Move(6, down, {2, 0}, {2, 2}));
  EXPECT_EQ(run.Next(), Move(7, right, {2, 2}, {4, 2}));
  EXPECT_EQ(run.Next(), End(Kind::Success, 7, {4, 2}, kCauseSuccess));
  EXPECT_EQ(run.ItemEatCount(), 2);
  EXPECT_FALSE(run.MissesItems());
  // Asking again after the end repeats the closing step, so a caller may call Next once too often
  // without changing the result.
  EXPECT_EQ(run.Next(), End(Kind::Success, 7, {4, 2}, kCauseSuccess));

  // Walks over the 31 at (2, 0) without an obtain and then takes the 40 at (4, 0). That step
  // reports Other and leaves the count at 0, so END is reached and the run still fails.
  BlockRun greedy(map, {up, right, right, obtain, down});
  std::vector<RunStep> steps;
  while (!greedy.IsOver()) steps.push_back(greedy.Next());
  EXPECT_EQ(steps[3], Obtain(3, {4, 0}, ItemTaken::Other));
  // Both 31s are still there: reaching END with none of them fails.
  EXPECT_EQ(steps.back(), End(Kind::Failure, 4, {4, 2}, kCauseNoObject));
  EXPECT_EQ(greedy.ItemEatCount(), 0);
  EXPECT_TRUE(greedy.MissesItems());
}

TEST(BlockRun, ATargetThatStandsAtTheOriginIsNoBlockedStep) {
  // The robot's place on (2, 0) is exactly (0, 0) of the map area.
  const BlockMapData map = Map("0|3|1", "-534|-60|1");
  const RunStep step = BlockRun(map, {right}).Next();
  EXPECT_EQ(map.layout.RoboPosition(step.to), Vec2(0, 0));
  EXPECT_FALSE(step.blocked);
  EXPECT_EQ(step.to, (GridCell{2, 0}));
}

TEST(BlockRun, TheItemBubbleKeepsBesideTheRobot) {
  EXPECT_EQ(SpeechBubbleFor({0, 0}).path, "Prefabs/Speechbubble_down_right");
  EXPECT_EQ(SpeechBubbleFor({0, 0}).side, 0.5f);
  EXPECT_EQ(SpeechBubbleFor({2, 4}).path, "Prefabs/Speechbubble_up_left");
  EXPECT_EQ(SpeechBubbleFor({2, 4}).side, -0.5f);
}

TEST(BlockRun, TheRecordsAndSoundsOfARun) {
  const BlockProgram program{right, none, obtain};
  // The records are compared as exact text, so the order of the keys counts too. A correct answer
  // carries the word "null" as its cause, in quotes, and not a JSON null.
  EXPECT_EQ(ToJson(CodingDataInfo{.answer = AnswerList(program), .causeFail = "blank"}),
            R"({"answer":["right","blank","get"],"causeFail":"blank","isCorrect":false})");
  EXPECT_EQ(ToJson(CodingDataInfo{.answer = {"down"}, .causeFail = "null", .isCorrect = true}),
            R"({"answer":["down"],"causeFail":"null","isCorrect":true})");
  EXPECT_EQ(ToJson(CodingDragData{.line = {{"12.00", "-3.50"}}, .isCorrect = true}),
            R"({"line":[{"x":"12.00","y":"-3.50"}],"isCorrect":true})");

  LogCapture log;
  // One sound too few: indexes 0 to 14 exist, so asking for sound 15 yields an empty path and one
  // logged error, while the sound at 11 is found without any.
  std::vector<std::string> sounds(kCodingSoundCount - 1);
  sounds[11] = "coding_blocked";
  EXPECT_EQ(CodingSoundPath(sounds, CodingSound::StepBlocked), "coding_blocked");
  EXPECT_EQ(CodingSoundPath(sounds, CodingSound::NoClip), "");
  EXPECT_THAT(
      log.errors,
      ElementsAre("The coding row's SoundResource has 15 sounds, so sound 15 stays silent"));
}

}  // namespace
}  // namespace tesslo
