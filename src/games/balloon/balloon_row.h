/// What the balloon games need of their row, checked before play, so that a row which cannot be
/// played is refused with a reason instead of reading past a list.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tesslo::TessloExerciseBalloon {

/// Each decimal number minus one; none when one of them is no whole number of 1 or more.
std::optional<std::vector<int>> NumberIndexes(std::span<const std::string> keywords);

struct BalloonRowNeeds {
  /// The number indexes that balloons will carry.
  std::span<const int> numbers;
  size_t promptCount;
  size_t nameCount;
  size_t closeTextCount;
  size_t closeSoundCount;
  size_t laneCount;
  size_t minimumLanes;
};

/// Why the row cannot be played, or none.
std::optional<std::string> BalloonRowProblem(const BalloonRowNeeds& needs);

}  // namespace tesslo::TessloExerciseBalloon
