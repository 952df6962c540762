/// One run of the child's program in the block game, as plain rules: the scene asks for the next
/// step, plays it (a turn and a walk, a pick-up, a blinking slot, a cheer) and asks again.
///
///     BlockRun run(map, program);
///     for (RunStep step = run.Next(); ; step = run.Next()) { ...play it...; if (run.IsOver())
///     break; }
///
/// Slots run in order. A step crosses the connector that way unless it is outside the grid or
/// marked (-1, 16, 18, 20), or the tile beyond is outside: then the robot walks on the spot and
/// the program goes on. After a step a conveyor beside the tile carries the robot on without using
/// a slot. END ends the run, as do an empty slot and the end of the program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "games/coding/map_file.h"
#include "games/coding/robo_turn.h"

namespace tesslo {

/// Why a run failed, as the record says it; a success says "null".
constexpr std::string_view kCauseBlank = "blank";
constexpr std::string_view kCauseStoppedInMiddle = "stopped_in_middle";
constexpr std::string_view kCauseNoObject = "no_object";
constexpr std::string_view kCauseStopButton = "stop_button";
constexpr std::string_view kCauseSuccess = "null";

enum class StartBtnState { Off = 0, On = 1, Stop = 2 };

/// The slots' blocks in order; none for an empty slot.
using BlockProgram = std::vector<roboDirection>;

/// The answer of a run: each slot up to the last filled one, as "blank", "get" or the way's name.
std::vector<std::string> AnswerList(const BlockProgram& program);
/// On once any slot holds a block.
StartBtnState StartStateFor(const BlockProgram& program);

/// What an obtain block found on the robot's tile.
enum class ItemTaken { Nothing, Target, Other };

struct RunStep {
  enum class Kind {
    /// A block's step, from `from` towards `to`; a `blocked` one stays on `from`.
    Move,
    /// A conveyor carries the robot to `to` while the slot stays where it is.
    Carry,
    /// An obtain block; `taken` is what the robot picked up on `from`.
    Obtain,
    Success,
    /// `causeFail` says why; for "blank" `slot` is the empty slot.
    Failure,
  };

  Kind kind = Kind::Move;
  /// The slot being run.
  int slot = 0;
  roboDirection direction = roboDirection::none;
  GridCell from;
  GridCell to;
  bool blocked = false;
  ItemTaken taken = ItemTaken::Nothing;
  std::string_view causeFail;

  bool operator==(const RunStep&) const = default;
};

class BlockRun {
 public:
  /// The robot starts on the map's START.
  BlockRun(BlockMapData map, BlockProgram program);

  /// After the run is over, the last step again.
  RunStep Next();
  bool IsOver() const { return phase_ == Phase::Over; }

  int ItemEatCount() const { return itemEatCount_; }
  /// Whether the item on that tile has been picked up in this run.
  bool IsTaken(GridCell cell) const;
  /// After a failure: whether the bubble shows the items still to collect.
  bool MissesItems() const;

 private:
  enum class Phase { Begin, NextSlot, AfterStep, Over };

  RunStep PlaySlot();
  RunStep NextSlot();
  RunStep AfterStep();
  RunStep Move(roboDirection direction);
  RunStep Collect();
  RunStep End(RunStep::Kind kind, std::string_view cause);

  BlockMapData map_;
  BlockProgram program_;
  Phase phase_ = Phase::Begin;
  int emptyPlayIndex_ = 0;
  GridCell cell_;
  int itemEatCount_ = 0;
  std::vector<GridCell> taken_;
  RunStep last_;
};

/// Where the item bubble goes beside a robot on that cell: its template, and the side as a share
/// of the robot's width (right of the robot in the first column, else left).
struct BubblePlace {
  std::string path;
  float side = 0;
};
BubblePlace SpeechBubbleFor(GridCell robot);

}  // namespace tesslo
