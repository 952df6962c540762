/// The sums of the two cake games, drawn from their row, and the number tiles that the quiz offers
/// for one slot. Plain values, so that the drawing rules can be tried without a scene.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "games/common/swap_shuffle.h"

namespace tesslo::TessloExerciseCake {

/// The state routine of one question.
enum class GameState { Start, Right, View, Next, End };
/// The look of one slot of the equation.
enum class QuestionState { None, Inactive, Inactive_direct, Active, ShowNumber };
/// The three slots of the equation.
enum class QuestionStepName { FirstNumber, SecondNumber, Answer };

/// One question of the activity: two groups of cupcakes to count.
struct ActivityData {
  int answer = 0;
  /// The two addends in the order they are shown.
  std::array<int, 2> counts{};
  /// The cupcake templates of the first and the second addend.
  std::array<std::string, 2> samplePrefabs;
};

/// One question of the quiz: a sum whose three numbers are dragged into place.
struct AdditionQuizData {
  int answer = 0;
  /// The first addend, the second addend and the total.
  std::array<int, 3> questionNumbers{};
  /// The cupcake pictures of the two addends.
  std::array<std::string, 2> sampleSprites;
};

/// The smallest addend of an activity's sum: one group is always ten or more.
inline constexpr int kActivityLargeAddend = 10;
/// The cupcakes that a tray holds, two rows of ten: no total may be larger.
inline constexpr int kTrayHolds = 20;

/// Why an activity row cannot be played, or none: each of the first two totals needs room for an
/// addend of ten or more and one of at least one, and there must be a colour pair.
std::optional<std::string> ActivityRowProblem(std::span<const int> totals,
                                              std::span<const std::string> colors);
/// Why a quiz row cannot be played, or none: an ordered range of totals of 2 or more, and a pair.
std::optional<std::string> QuizRowProblem(std::span<const int> totals,
                                          std::span<const std::string> colors);

/// The activity's two questions, for a row that passed its check. With one colour pair both
/// questions use it; otherwise they never share one.
std::vector<ActivityData> DrawActivityQuestions(std::span<const int> totals,
                                                std::span<const std::string> colors);
/// The totals that the quiz's three questions take, before the type orders them: the range in
/// order, topped up with draws from it to at least three.
std::vector<int> QuizCandidates(int low, int high);
/// The quiz's three questions from those candidates, for a row that passed its check. `type` "a"
/// draws the totals in any order; "c" and "d" make the first addend ten or more where the total
/// allows. With fewer than three colour pairs, pairs come round again.
std::vector<AdditionQuizData> DrawQuizQuestions(const std::string& type,
                                                std::vector<int> candidates,
                                                std::span<const std::string> colors);

/// The numbers offered for one slot: the correct one first, then distractors of its own decade
/// (1 to 9 below ten, else 10 to 20), none twice. Fewer than `tileCount` when the decade runs
/// out; the tiles left over stay hidden.
std::vector<int> DealExamples(int correct, int tileCount);

/// The cupcakes, by their place on the tray, that belong to a slot: the first addend's, the
/// second's, or for the total (and `all`) every one.
struct CupcakeSpan {
  int begin = 0;
  int end = 0;
  bool Holds(int place) const { return place >= begin && place < end; }
};
CupcakeSpan CupcakesOf(std::span<const int> addends, int slot, bool all);

}  // namespace tesslo::TessloExerciseCake
