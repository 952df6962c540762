/// The rules of the construction puzzle that need no engine: which keyword names which quest,
/// how many parts a quest needs, the order of its hint states, and how the camera and the
/// backdrop close in on their targets.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/core/math.h"

namespace tesslo::Construction {

/// The keyword as it names files: lower case, every blank an underscore ("Fire Truck" is
/// "fire_truck").
std::string KeywordName(std::string_view keywordText);
/// The keyword without its underscores, as a quest and its part pictures are named
/// ("firetruck").
std::string JoinedKeyword(std::string_view keyword);

/// How many of the part pictures hold the joined keyword in their names. A keyword that lies in
/// another's name counts that one's pictures too, so this is only a first guess.
int CountKeywordParts(std::span<const std::string> images, std::string_view keyword);

/// The number of parts to place: the quest's places, which the puzzle cannot do without. A count
/// from the pictures that differs is the row's mistake, and is said in `mismatch`.
struct PartCount {
  int count = 0;
  bool mismatch = false;
};
PartCount PartsToPlace(int countedFromImages, int places);

/// The number in an object's name ("3"), or none for any other name.
std::optional<int> NumberInName(std::string_view name);

/// Where a quest is with its hints: the opening, the hand that shows a drag, the wiggles of idle
/// parts, and the end once every part is placed.
enum class TimeState { Intro, Tutorial, Affordance, End };
/// The next state; End stays.
TimeState NextTimeState(TimeState state);
/// Where the opening leads: the hand on a first visit, wiggles otherwise.
TimeState StateAfterIntro(bool isTutorial);

/// The turn from `from` to `to` the short way round, in degrees within (-180, 180].
float ShortestTurn(float from, float to);
/// Each angle moved by `factor` (0 to 1) of its short way to the target.
Vec3 BlendAngles(Vec3 from, Vec3 to, float factor);
/// Each angle within `tolerance` degrees of its target, the short way round.
bool AnglesNear(Vec3 angles, Vec3 target, float tolerance);

/// The backdrop's opacity one frame on: `factor` of the way to nothing, and nothing at once
/// below a thousandth, where a blend would never arrive.
float FadeStep(float alpha, float factor);

}  // namespace tesslo::Construction
