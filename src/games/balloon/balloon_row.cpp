/*
 * Turns written numbers into zero-based indexes and gives the first reason why a row cannot be
 * played, so that the managers can index its lists without further checks.
 */
#include "games/balloon/balloon_row.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/strings.h"

namespace tesslo::TessloExerciseBalloon {

std::optional<std::vector<int>> NumberIndexes(std::span<const std::string> keywords) {
  std::vector<int> indexes;
  for (const std::string& keyword : keywords) {
    const std::optional<int> number = ParseNumber<int>(keyword);
    // One bad entry refuses the whole list: "3" becomes 2, but "0" or "seven" gives none.
    if (!number || *number < 1) return std::nullopt;
    indexes.push_back(*number - 1);
  }
  return indexes;
}

std::optional<std::string> BalloonRowProblem(const BalloonRowNeeds& needs) {
  if (needs.closeTextCount != needs.closeSoundCount) {
    return fmt::format("{} close sentences but {} close sounds", needs.closeTextCount,
                       needs.closeSoundCount);
  }
  if (needs.laneCount < needs.minimumLanes) {
    return fmt::format("{} lanes, and at least {} are needed", needs.laneCount, needs.minimumLanes);
  }
  // Must come before the maximum is taken, which is undefined for an empty range.
  if (needs.numbers.empty()) return "no balloons";
  const auto largest = static_cast<size_t>(std::ranges::max(needs.numbers));
  const auto tooFew = [&](size_t count, std::string_view what) -> std::optional<std::string> {
    // The largest index speaks for all smaller ones. Index 9 needs ten entries; with nine, the
    // message names the number 10.
    if (largest < count) return std::nullopt;
    return fmt::format("the number {} has no {}", largest + 1, what);
  };
  if (auto problem = tooFew(needs.promptCount, "prompt")) return problem;
  return tooFew(needs.nameCount, "number name");
}

}  // namespace tesslo::TessloExerciseBalloon
