/*
 * Checks a row's totals and colour names, then draws from them the sums that the two cake games
 * ask. The row checks have to pass first, because the drawing functions index the totals and
 * colours without testing them again. The quiz goes through QuizCandidates and then
 * DrawQuizQuestions, and DealExamples picks the tile numbers for one slot. CupcakesOf turns two
 * addends into places on the tray. Nothing is kept between calls, so results vary only with the
 * arguments and the random source.
 */
#include "games/cake/cake_rules.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/random.h"

namespace tesslo::TessloExerciseCake {
namespace {

constexpr int kActivityQuestions = 2;
constexpr int kQuizQuestions = 3;
constexpr int kSmallestQuizTotal = 2;
// Only totals above this can hold a group of ten and still leave one: 11 splits as 10 and 1.
constexpr int kQuizLargeTotal = 10;

bool Coin() { return Random::Int(0, 2) == 1; }

// The division drops an odd last name: five names make two pairs, at 0-1 and 2-3, and the fifth is
// not used.
int PairCount(std::span<const std::string> colors) { return static_cast<int>(colors.size()) / 2; }

std::optional<std::string> NoPair(std::span<const std::string> colors) {
  if (PairCount(colors) > 0) return std::nullopt;
  return fmt::format("CupcakeColor has {} names, and a question needs a pair", colors.size());
}

std::optional<std::string> TooManyFor(int total) {
  if (total <= kTrayHolds) return std::nullopt;
  return fmt::format("the total {} is more cupcakes than the tray's {}", total, kTrayHolds);
}

bool WantsLargeFirst(const std::string& type) {
  return type == "c" || type == "C" || type == "d" || type == "D";
}

}  // namespace

std::optional<std::string> ActivityRowProblem(std::span<const int> totals,
                                              std::span<const std::string> colors) {
  if (totals.size() < kActivityQuestions) {
    return fmt::format("NumberAnswer has {} totals, and {} are needed", totals.size(),
                       kActivityQuestions);
  }
  // Totals after the first two are not checked, because the draw does not read them.
  for (const int total : totals.first(kActivityQuestions)) {
    if (total <= kActivityLargeAddend) {
      return fmt::format("the total {} leaves no room for a group of {} and one more", total,
                         kActivityLargeAddend);
    }
    if (auto tooMany = TooManyFor(total)) return tooMany;
  }
  return NoPair(colors);
}

std::optional<std::string> QuizRowProblem(std::span<const int> totals,
                                          std::span<const std::string> colors) {
  if (totals.size() < 2) return "NumberAnswer needs its lowest and its highest total";
  if (totals[0] < kSmallestQuizTotal) {
    return fmt::format("the lowest total {} cannot be split into two groups", totals[0]);
  }
  if (totals[1] < totals[0]) {
    return fmt::format("the totals run from {} down to {}", totals[0], totals[1]);
  }
  if (auto tooMany = TooManyFor(totals[1])) return tooMany;
  return NoPair(colors);
}

std::vector<ActivityData> DrawActivityQuestions(std::span<const int> totals,
                                                std::span<const std::string> colors) {
  const int pairs = PairCount(colors);
  std::vector<ActivityData> questions;
  // No drawn pair equals -1, so the first question keeps whatever pair it draws.
  int previousPair = -1;
  for (int i = 0; i < kActivityQuestions; ++i) {
    ActivityData question;
    question.answer = totals[i];
    // The upper bound is exclusive, which leaves at least one for the small group: a total of 13
    // gives a large group of 10 to 12 and a small one of 3 to 1.
    const int large = Random::Int(kActivityLargeAddend, question.answer);
    const int small = question.answer - large;
    question.counts = Coin() ? std::array{small, large} : std::array{large, small};
    int pair = Random::Int(0, pairs);
    // One pair is used twice rather than drawn for ever.
    while (pairs > 1 && pair == previousPair) pair = Random::Int(0, pairs);
    previousPair = pair;
    const std::string& first = colors[2 * static_cast<size_t>(pair)];
    const std::string& second = colors[2 * static_cast<size_t>(pair) + 1];
    question.samplePrefabs =
        Random::Int(0, 2) != 0 ? std::array{second, first} : std::array{first, second};
    questions.push_back(std::move(question));
  }
  if (Coin()) std::swap(questions[0], questions[1]);
  return questions;
}

// Expects low <= high. A range of 5 to 6 gives 5, 6 and then one more 5 or 6, so a total repeats
// only when the range is shorter than three.
std::vector<int> QuizCandidates(int low, int high) {
  std::vector<int> candidates;
  for (int total = low; total <= high; ++total) candidates.push_back(total);
  while (candidates.size() < kQuizQuestions) candidates.push_back(Random::Int(low, high + 1));
  return candidates;
}

std::vector<AdditionQuizData> DrawQuizQuestions(const std::string& type,
                                                std::vector<int> candidates,
                                                std::span<const std::string> colors) {
  const bool inAnyOrder = type == "a" || type == "A";
  std::vector<AdditionQuizData> questions(kQuizQuestions);
  for (int i = 0; i < kQuizQuestions; ++i) {
    AdditionQuizData& question = questions[i];
    if (inAnyOrder) {
      const int drawn = Random::Int(0, static_cast<int>(candidates.size()));
      question.answer = candidates[drawn];
      // Taking the drawn total out means that a total comes up again only if the candidates held
      // it more than once.
      candidates.erase(candidates.begin() + drawn);
    } else {
      // The other types take the front of the list as it stands: candidates 4 to 9 give 4, 5 and
      // 6.
      question.answer = candidates[i];
    }
    const int total = question.answer;
    // For type "c", a total of 14 draws from 10 to 13, while a total of 10 falls back to 1 to 9,
    // since starting at ten would leave an empty range.
    const int smallest =
        WantsLargeFirst(type) && total > kQuizLargeTotal ? kActivityLargeAddend : 1;
    const int first = Random::Int(smallest, total);
    question.questionNumbers = {first, total - first, total};
    // Only the addends trade places; the total has to stay third, where the answer slot finds it.
    if (Coin()) std::swap(question.questionNumbers[0], question.questionNumbers[1]);
  }
  const int pairs = PairCount(colors);
  const std::vector<int> order = SwapShuffledOrder(pairs);
  for (int i = 0; i < kQuizQuestions; ++i) {
    // Pairs start at even indexes, and the remainder wraps round: with two pairs the third
    // question reuses the first one's. At least one pair is needed, or the remainder would divide
    // by zero.
    const int start = 2 * order[i % pairs];
    std::array sprites{colors[start], colors[start + 1]};
    if (Coin()) std::swap(sprites[0], sprites[1]);
    questions[i].sampleSprites = std::move(sprites);
  }
  return questions;
}

std::vector<int> DealExamples(int correct, int tileCount) {
  const int low = correct < 10 ? 1 : 10;
  const int high = correct < 10 ? 9 : 20;
  const bool correctInRange = correct >= low && correct <= high;
  // Counts the different numbers that can be offered. 7 has the nine from 1 to 9; 25 lies outside
  // 10 to 20 and so adds itself to those eleven, making twelve.
  const int distinct = high - low + 1 + (correctInRange ? 0 : 1);
  // Without this cap the loop below would never end once the decade was used up.
  const int wanted = std::clamp(tileCount, 1, distinct);
  std::vector<int> examples{correct};
  while (static_cast<int>(examples.size()) < wanted) {
    const int drawn = Random::Int(low, high + 1);
    if (std::ranges::find(examples, drawn) == examples.end()) examples.push_back(drawn);
  }
  return examples;
}

// Addends 3 and 12 give places 0 to 2 for slot 0, 3 to 14 for slot 1 and 0 to 14 for the total. A
// missing addend counts as zero.
CupcakeSpan CupcakesOf(std::span<const int> addends, int slot, bool all) {
  const int first = addends.empty() ? 0 : addends[0];
  const int second = addends.size() < 2 ? 0 : addends[1];
  if (all || slot >= 2) return {0, first + second};
  if (slot == 1) return {first, first + second};
  return {0, first};
}

}  // namespace tesslo::TessloExerciseCake
