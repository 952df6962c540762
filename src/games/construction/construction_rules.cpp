/*
 * Stateless helpers for the puzzle's names, hint states and blends. BlendAngles and AnglesNear
 * both build on ShortestTurn, so they agree across the 0 and 360 degree seam. Out-of-range blend
 * factors are clamped rather than refused.
 */
#include "games/construction/construction_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/strings.h"

namespace tesslo::Construction {
namespace {

/// Below this the backdrop counts as gone.
constexpr float kFadeSnap = 0.001f;

}  // namespace

std::string KeywordName(std::string_view keywordText) {
  std::string name(keywordText);
  for (char& c : name) {
    if (c == ' ') {
      c = '_';
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return name;
}

std::string JoinedKeyword(std::string_view keyword) {
  std::string joined(keyword);
  std::erase(joined, '_');
  return joined;
}

int CountKeywordParts(std::span<const std::string> images, std::string_view keyword) {
  const std::string joined = JoinedKeyword(keyword);
  return static_cast<int>(std::ranges::count_if(
      images, [&](const std::string& image) { return image.find(joined) != std::string::npos; }));
}

PartCount PartsToPlace(int countedFromImages, int places) {
  return {.count = places, .mismatch = countedFromImages != places};
}

std::optional<int> NumberInName(std::string_view name) { return ParseNumber<int>(name); }

TimeState NextTimeState(TimeState state) {
  // Counts up through the enum, so its order is the order of play and End must stay last.
  return state == TimeState::End ? state : static_cast<TimeState>(static_cast<int>(state) + 1);
}

TimeState StateAfterIntro(bool isTutorial) {
  return isTutorial ? TimeState::Tutorial : TimeState::Affordance;
}

float ShortestTurn(float from, float to) {
  // fmod keeps the sign of its input, so both corrections are needed: 350 to 10 gives -340, then
  // 20; 10 to 350 gives 340, then -20.
  float turn = std::fmod(to - from, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn <= -180) turn += 360;
  return turn;
}

Vec3 BlendAngles(Vec3 from, Vec3 to, float factor) {
  const float t = std::clamp(factor, 0.0f, 1.0f);
  Vec3 blended;
  // The result is not wrapped: 350 blended fully to 10 gives 370, the same direction.
  for (int i = 0; i < 3; ++i) blended[i] = from[i] + ShortestTurn(from[i], to[i]) * t;
  return blended;
}

bool AnglesNear(Vec3 angles, Vec3 target, float tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(ShortestTurn(angles[i], target[i])) > tolerance) return false;
  }
  return true;
}

float FadeStep(float alpha, float factor) {
  const float next = alpha + (0 - alpha) * std::clamp(factor, 0.0f, 1.0f);
  return next < kFadeSnap ? 0 : next;
}

}  // namespace tesslo::Construction
