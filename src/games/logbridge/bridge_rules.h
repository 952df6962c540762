/// The rules of the log bridge, without a scene: how many rounds a row holds and how wide each gap
/// is, which groups of logs the shelf offers, and what a group dropped on the bridge means.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesslo::TessloExerciseLogBridge {

/// "A" offers only the two groups that fill the gap and lights the planks that a held group would
/// cover; "B" adds a group that does not belong and gives no such guide.
enum class GameType { Addition, Bridge };

/// "A" in either case is `Addition`; anything else, also nothing, is `Bridge`.
GameType GameTypeOf(std::string_view type);

/// One group on the shelf: how many logs, and whether it is the group that does not belong.
struct LogGroup {
  int answerCount = 0;
  bool isWrong = false;

  bool operator==(const LogGroup&) const = default;
};

/// The rounds that the answer ranges give: one pair of bounds a round, a lone last bound ignored.
int RoundCount(std::span<const int> randomRange);

/// The smallest gap of each type: in "A" the first group holds two or three logs and the second
/// at least one, in "B" both real groups hold at least one.
int SmallestAnswer(GameType type);

/// Why the answer ranges cannot be played, or none: at least one round, each range in order and
/// no gap too narrow for two real groups.
std::optional<std::string> RangeProblem(GameType type, std::span<const int> randomRange);

/// The gap of round `round`, drawn from its range with both bounds included. The ranges must have
/// passed their check.
int DrawAnswer(std::span<const int> randomRange, int round);

/// The groups of one round, in the order drawn: the two real groups, and in "B" a group of one to
/// three logs whose size no other group has.
std::vector<LogGroup> DrawGroups(GameType type, int answer);

/// The sizes of the real groups, in the order drawn.
std::vector<int> RealSizes(std::span<const LogGroup> groups);

/// What a group released over the bridge does.
enum class Drop {
  /// It goes onto the planks.
  Lands,
  /// It would overfill the gap, or it does not belong and would fill the gap on its own: the
  /// shelf starts again.
  Wrong,
};
Drop DropOf(int addedNumber, const LogGroup& group, int answer);

/// What the bridge says once a group has landed.
enum class Landing {
  /// The gap is full: the sum is shown and said.
  Filled,
  /// Two groups lie on the bridge and the gap is not full: the shelf starts again.
  WrongPair,
  /// One group lies on the bridge: its number is said.
  FirstGroup,
};
Landing LandingOf(int addedNumber, int answer, bool panelHoldsTwoNumbers);

/// The camera's half height for the screen's width over height: room for the widest gap on narrow
/// screens, and never less than 4.5 or more than 6.
float CameraSizeFor(float aspect, int answer);

}  // namespace tesslo::TessloExerciseLogBridge
