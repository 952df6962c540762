/*
 * Turns one drawn number into the carts of a round: its digits become the amounts, shuffled kinds
 * are laid beside them, and each pair takes the colour of its kind. The draw and the shuffles take
 * their chance from `below`. The row check splits numbers with the same digit helper as the draw,
 * so both agree on how many carts a number makes.
 */
#include "games/countsort/count_sort_rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "shell/util/common_extension.h"

namespace tesslo::StemCountSort {
namespace {

constexpr Color kAppleRed{250, 84, 82, 255};
constexpr Color kLemonYellow{253, 211, 38, 255};
constexpr Color kOrange{255, 98, 0, 255};

// The alpha is set to 1 outright; the 255 in the constants above is not read.
Color FromBytes(Color bytes) {
  return {Clamp255To01(bytes.r), Clamp255To01(bytes.g), Clamp255To01(bytes.b), 1};
}

// Dividing by ten peels off the last digit first: 312 gives 2, 1, 3 and 40 gives 0, 4.
std::vector<int> DigitsOf(int number) {
  std::vector<int> digits;
  for (; number > 0; number /= 10) digits.push_back(number % 10);
  return digits;
}

}  // namespace

std::string FruitName(FruitType type) { return EnumName(type); }

float Clamp255To01(float value) { return std::clamp(value / 255, 0.0f, 1.0f); }

Color FruitColor(FruitType type) {
  switch (type) {
    case FruitType::APPLE: return FromBytes(kAppleRed);
    case FruitType::LEMON: return FromBytes(kLemonYellow);
    case FruitType::ORANGE: return FromBytes(kOrange);
    case FruitType::NONE: break;
  }
  return Color::Black();
}

std::vector<int> CalculateFruitNumbersToPut(std::span<const int> candidates, const Below& below) {
  // An empty list has to leave before the draw, as `below(0)` has no number to give.
  if (candidates.empty()) return {};
  std::vector<int> digits = DigitsOf(candidates[below(static_cast<int>(candidates.size()))]);
  Shuffle(digits, below);
  return digits;
}

std::vector<FruitType> GetFruitTypesToPut(int cartNumber, const Below& below) {
  std::vector<FruitType> types{FruitType::APPLE, FruitType::LEMON, FruitType::ORANGE};
  Shuffle(types, below);
  // The cut follows the shuffle, so chance decides which kinds remain. A negative count is raised
  // to 0 because resize takes an unsigned size and would otherwise ask for a huge list.
  if (cartNumber < kFruitKinds) types.resize(std::max(cartNumber, 0));
  return types;
}

std::vector<FruitToPut> GetFruitsToPut(std::span<const int> numbers,
                                       std::span<const FruitType> types) {
  std::vector<FruitToPut> fruits;
  for (size_t i = 0; i < std::min(numbers.size(), types.size()); ++i) {
    fruits.push_back({types[i], numbers[i], FruitColor(types[i])});
  }
  return fruits;
}

std::string BeltFruitName(FruitType type, int index) {
  return fmt::format("{}_{}", FruitName(type), index);
}

bool IsTakenBefore(Vec2 a, Vec2 b) { return a.y != b.y ? a.y > b.y : a.x < b.x; }

// Drawers A, B and C, D give A, D, B, C. A second drawer with the single pile C skips the early
// step, and C comes last.
std::vector<std::string> StallFruitsOrder(std::span<const std::string> first,
                                          std::span<const std::string> second) {
  std::vector<std::string> order;
  if (!first.empty()) order.push_back(first[0]);
  if (second.size() > 1) order.push_back(second[1]);
  for (size_t i = 1; i < first.size(); ++i) order.push_back(first[i]);
  for (size_t i = 0; i < second.size(); ++i) {
    if (i != 1) order.push_back(second[i]);
  }
  return order;
}

std::optional<std::string> CountSortRowProblem(const CountSortRowNeeds& needs) {
  if (needs.fruitNumbers.empty()) return "it has no fruit numbers";
  const int kinds = std::min(needs.cartNumber, kFruitKinds);
  if (kinds < 1) return fmt::format("its cart number {} uses no fruit", needs.cartNumber);
  for (const int number : needs.fruitNumbers) {
    const std::vector<int> digits = DigitsOf(number);
    if (digits.empty()) return fmt::format("fruit number {} gives no cart", number);
    // GetFruitsToPut drops digits that have no kind to pair with, so 321 with 2 kinds would lose a
    // cart and is refused here.
    if (std::ssize(digits) > kinds) {
      return fmt::format("fruit number {} wants {} carts of {} kinds", number, digits.size(),
                         kinds);
    }
    if (digits.size() > needs.cartsInScene) {
      return fmt::format("fruit number {} wants {} carts and the market has {}", number,
                         digits.size(), needs.cartsInScene);
    }
    if (std::ranges::find(digits, 0) != digits.end()) {
      return fmt::format("fruit number {} has a cart that wants nothing", number);
    }
    // The till counts on across all the carts, so 321 needs 3 + 2 + 1 = 6 words, not just the 3 of
    // its largest cart.
    const int total = std::accumulate(digits.begin(), digits.end(), 0);
    if (static_cast<size_t>(total) > needs.keywordCount) {
      return fmt::format("fruit number {} counts to {} with {} count words", number, total,
                         needs.keywordCount);
    }
  }
  if (needs.effectCount < 4) return fmt::format("it has {} of 4 effects", needs.effectCount);
  if (needs.musicCount < 2) return fmt::format("it has {} of 2 tunes", needs.musicCount);
  if (needs.outroTextCount != needs.outroSoundCount) {
    return fmt::format("its {} closing sentences have {} sounds", needs.outroTextCount,
                       needs.outroSoundCount);
  }
  return std::nullopt;
}

}  // namespace tesslo::StemCountSort
