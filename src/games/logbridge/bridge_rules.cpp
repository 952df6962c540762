#include "games/logbridge/bridge_rules.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/random.h"

namespace tesslo::TessloExerciseLogBridge {
namespace {

/// The first group of type "A" holds two or three logs.
constexpr int kGuidedSmallest = 2;
constexpr int kGuidedLargest = 3;
/// The group that does not belong holds one to three logs.
constexpr int kDummyLargest = 3;
constexpr float kCameraSmallest = 4.5f;
constexpr float kCameraLargest = 6;
constexpr float kWideScreen = 1.4f;

/// The lowest and highest answer of a round: the ranges hold them two by two.
std::pair<int, int> RangeOf(std::span<const int> randomRange, int round) {
  const size_t at = 2 * static_cast<size_t>(round);
  return {randomRange[at], randomRange[at + 1]};
}

}  // namespace

GameType GameTypeOf(std::string_view type) {
  return type == "A" || type == "a" ? GameType::Addition : GameType::Bridge;
}

int RoundCount(std::span<const int> randomRange) {
  return static_cast<int>(randomRange.size() / 2);
}

int SmallestAnswer(GameType type) { return type == GameType::Addition ? kGuidedLargest + 1 : 2; }

std::optional<std::string> RangeProblem(GameType type, std::span<const int> randomRange) {
  const int rounds = RoundCount(randomRange);
  if (rounds == 0) return "its answer ranges hold no round";
  for (int round = 0; round < rounds; ++round) {
    const auto [low, high] = RangeOf(randomRange, round);
    if (low > high) return fmt::format("the range of round {} runs backwards", round + 1);
    if (low < SmallestAnswer(type)) {
      return fmt::format("round {} may ask for {}, but its type needs {} or more", round + 1, low,
                         SmallestAnswer(type));
    }
  }
  return std::nullopt;
}

int DrawAnswer(std::span<const int> randomRange, int round) {
  const auto [low, high] = RangeOf(randomRange, round);
  return Random::Int(low, high + 1);
}

std::vector<LogGroup> DrawGroups(GameType type, int answer) {
  const int first = type == GameType::Addition ? Random::Int(kGuidedSmallest, kGuidedLargest + 1)
                                               : Random::Int(1, answer);
  std::vector<LogGroup> groups{{first, false}, {answer - first, false}};
  if (type == GameType::Bridge) {
    // Drawing among the sizes that are free is the same as drawing again until one is.
    std::vector<int> free;
    for (int size = 1; size <= kDummyLargest; ++size) {
      if (std::ranges::find(groups, size, &LogGroup::answerCount) == groups.end()) {
        free.push_back(size);
      }
    }
    groups.push_back({Random::Pick(free), true});
  }
  return groups;
}

std::vector<int> RealSizes(std::span<const LogGroup> groups) {
  std::vector<int> sizes;
  for (const LogGroup& group : groups) {
    if (!group.isWrong) sizes.push_back(group.answerCount);
  }
  return sizes;
}

Drop DropOf(int addedNumber, const LogGroup& group, int answer) {
  const int covered = addedNumber + group.answerCount;
  if (covered > answer) return Drop::Wrong;
  // A gap of two or three can be as wide as the group that does not belong; a bridge of one group
  // would leave the sum without its second number.
  if (group.isWrong && covered == answer) return Drop::Wrong;
  return Drop::Lands;
}

Landing LandingOf(int addedNumber, int answer, bool panelHoldsTwoNumbers) {
  if (addedNumber == answer) return Landing::Filled;
  if (panelHoldsTwoNumbers) return Landing::WrongPair;
  return Landing::FirstGroup;
}

float CameraSizeFor(float aspect, int answer) {
  const float narrowing = aspect > kWideScreen ? aspect - 1 : 0.5f;
  const float size = 0.1f * static_cast<float>(answer) + (1.5f - aspect + 5) - narrowing;
  return std::clamp(size, kCameraSmallest, kCameraLargest);
}

}  // namespace tesslo::TessloExerciseLogBridge
