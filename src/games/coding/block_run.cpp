/*
 * Plays a block program on a map as a small state machine, without touching the scene. Next()
 * looks at phase_ and hands over to PlaySlot, NextSlot or AfterStep; each returns one RunStep and
 * leaves the phase that the following call starts from. The robot's cell, the slot index and the
 * list of emptied tiles carry the state between calls. Tiles and the connectors between them share
 * one grid, so a step moves the robot two cells. End() closes the run and keeps its step for later
 * calls.
 */
#include "games/coding/block_run.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "engine/core/describe.h"

namespace tesslo {
namespace {

/// Connectors that stop a block's step: the empty cell and the marked hurdles.
constexpr std::array<int, 4> kBlockingConnectors = {TileType::NONE, 16, 18, 20};

// Pairs a way with the connector value that carries the robot that way.
struct Conveyor {
  roboDirection way;
  int value;
};

/// Looked at in this order; the first that lies beside the robot carries it.
constexpr std::array<Conveyor, 4> kConveyors = {{
    {roboDirection::up, TileType::MOVING_VERTICAL_UP},
    {roboDirection::down, TileType::MOVING_VERTICAL_DOWN},
    {roboDirection::left, TileType::MOVING_HORIZONTAL_LEFT},
    {roboDirection::right, TileType::MOVING_HORIZONTAL_RIGHT},
}};

// Half the robot's width, measured from its centre to either side.
constexpr float kBubbleSide = 0.5f;

}  // namespace

// Empty slots after the last block are dropped, those before it are kept. The program {none, up,
// obtain, none, none} gives "blank", the name of up, "get".
std::vector<std::string> AnswerList(const BlockProgram& program) {
  // Searched from the back: last.base() is the place just after the last filled slot. With no
  // block at all it equals begin(), and the answer is empty.
  const auto last = std::ranges::find_if(program.rbegin(), program.rend(),
                                         [](roboDirection d) { return d != roboDirection::none; });
  std::vector<std::string> answer;
  for (auto slot = program.begin(); slot != last.base(); ++slot) {
    if (*slot == roboDirection::none) {
      answer.emplace_back("blank");
    } else if (*slot == roboDirection::obtain) {
      answer.emplace_back("get");
    } else {
      answer.push_back(EnumName(*slot));
    }
  }
  return answer;
}

StartBtnState StartStateFor(const BlockProgram& program) {
  const bool anyBlock =
      std::ranges::any_of(program, [](roboDirection d) { return d != roboDirection::none; });
  return anyBlock ? StartBtnState::On : StartBtnState::Off;
}

BlockRun::BlockRun(BlockMapData map, BlockProgram program)
    : map_(std::move(map)), program_(std::move(program)), cell_(map_.StartCell()) {}

RunStep BlockRun::Next() {
  switch (phase_) {
    case Phase::Begin: return PlaySlot();
    case Phase::NextSlot: return NextSlot();
    case Phase::AfterStep: return AfterStep();
    case Phase::Over: break;
  }
  return last_;
}

bool BlockRun::IsTaken(GridCell cell) const { return std::ranges::count(taken_, cell) > 0; }

// With 3 items asked for, 2 collected still miss and 3 do not. A map that asks for 0 misses
// nothing.
bool BlockRun::MissesItems() const {
  return map_.itemMaxCount > 0 && itemEatCount_ < map_.itemMaxCount;
}

// Plays the slot at emptyPlayIndex_, both for the first slot and for the steps that NextSlot
// passes on. A program without slots ends here at once.
RunStep BlockRun::PlaySlot() {
  if (emptyPlayIndex_ >= static_cast<int>(program_.size())) {
    return End(RunStep::Kind::Failure, kCauseStoppedInMiddle);
  }
  const roboDirection block = program_[emptyPlayIndex_];
  if (block == roboDirection::none) return End(RunStep::Kind::Failure, kCauseBlank);
  if (block == roboDirection::obtain) {
    // The robot stands on START here, where there is nothing to pick up.
    phase_ = Phase::NextSlot;
    return {.kind = RunStep::Kind::Obtain,
            .slot = emptyPlayIndex_,
            .direction = block,
            .from = cell_,
            .to = cell_};
  }
  return Move(block);
}

// The index moves on before the checks, so a program of 3 slots ends when it reaches 3. An obtain
// block goes to Collect, which leaves PlaySlot's own obtain case to the first slot.
RunStep BlockRun::NextSlot() {
  ++emptyPlayIndex_;
  if (emptyPlayIndex_ >= static_cast<int>(program_.size())) {
    return End(RunStep::Kind::Failure, kCauseStoppedInMiddle);
  }
  const roboDirection block = program_[emptyPlayIndex_];
  if (block == roboDirection::none) return End(RunStep::Kind::Failure, kCauseBlank);
  if (block == roboDirection::obtain) return Collect();
  return PlaySlot();
}

// END is looked at before the conveyors, so a robot that has arrived is not carried off again. A
// carry leaves the phase as it is: the next call checks the new tile for END and for a further
// conveyor before another slot is used.
RunStep BlockRun::AfterStep() {
  if (map_.mapData.At(cell_) == TileType::END) {
    if (MissesItems()) return End(RunStep::Kind::Failure, kCauseNoObject);
    return End(RunStep::Kind::Success, kCauseSuccess);
  }
  const MapGrid& grid = map_.mapData;
  for (const Conveyor& conveyor : kConveyors) {
    const GridCell beside = cell_ + Offset(conveyor.way);
    const GridCell beyond = cell_ + Offset(conveyor.way) * 2;
    if (!grid.Contains(beside) || grid.At(beside) != conveyor.value) continue;
    // A conveyor that leads out of the grid is passed over, and the remaining ways are still
    // tried.
    if (!grid.Contains(beyond)) continue;
    const GridCell from = std::exchange(cell_, beyond);
    return {.kind = RunStep::Kind::Carry,
            .slot = emptyPlayIndex_,
            .direction = conveyor.way,
            .from = from,
            .to = cell_};
  }
  return NextSlot();
}

// With an offset of 1 in x, a robot at x 2 crosses the connector at x 3 and lands at x 4.
RunStep BlockRun::Move(roboDirection direction) {
  const MapGrid& grid = map_.mapData;
  const GridCell connector = cell_ + Offset(direction);
  const GridCell beyond = cell_ + Offset(direction) * 2;
  // The order matters: the connector's value is read just after Contains has accepted the cell.
  const bool blocked = !grid.Contains(connector) ||
                       std::ranges::count(kBlockingConnectors, grid.At(connector)) > 0 ||
                       !grid.Contains(beyond);
  const GridCell from = cell_;
  if (!blocked) cell_ = beyond;
  // Set for a blocked step as well, so a conveyor beside the tile can carry a robot that stayed
  // where it was.
  phase_ = Phase::AfterStep;
  return {.kind = RunStep::Kind::Move,
          .slot = emptyPlayIndex_,
          .direction = direction,
          .from = from,
          .to = cell_,
          .blocked = blocked};
}

// The map keeps its item values; taken_ remembers the emptied tiles. A second obtain block on the
// same tile therefore finds Nothing and does not count again.
RunStep BlockRun::Collect() {
  const int value = map_.mapData.At(cell_);
  ItemTaken taken = ItemTaken::Nothing;
  if (IsItem(value) && !IsTaken(cell_)) {
    // An item of another kind is taken all the same; it only does not count.
    taken_.push_back(cell_);
    taken = value == map_.itemKind ? ItemTaken::Target : ItemTaken::Other;
    if (taken == ItemTaken::Target) ++itemEatCount_;
  }
  phase_ = Phase::NextSlot;
  return {.kind = RunStep::Kind::Obtain,
          .slot = emptyPlayIndex_,
          .direction = roboDirection::obtain,
          .from = cell_,
          .to = cell_,
          .taken = taken};
}

// The slot is held inside the program: running past the end of 5 slots reports slot 4, and an
// empty program reports 0.
RunStep BlockRun::End(RunStep::Kind kind, std::string_view cause) {
  phase_ = Phase::Over;
  const int lastSlot = std::max(0, static_cast<int>(program_.size()) - 1);
  last_ = {.kind = kind,
           .slot = std::min(emptyPlayIndex_, lastSlot),
           .from = cell_,
           .to = cell_,
           .causeFail = cause};
  return last_;
}

// A robot at (0, 0) gets "Prefabs/Speechbubble_down_right" with side 0.5; one at (4, 2) gets
// "Prefabs/Speechbubble_up_left" with side -0.5.
BubblePlace SpeechBubbleFor(GridCell robot) {
  const bool right = robot.x == 0;
  return {.path = fmt::format("Prefabs/Speechbubble_{}_{}", robot.y <= 0 ? "down" : "up",
                              right ? "right" : "left"),
          .side = right ? kBubbleSide : -kBubbleSide};
}

}  // namespace tesslo
