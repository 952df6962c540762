/// The rules of the fruit stall, apart from any scene: which carts come and what each wants, how a
/// pile hands out its fruit, how a stall's piles are listed for the record, and whether a row can
/// be played at all.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/math.h"

namespace tesslo::StemCountSort {

/// LENGTH is the number of kinds; it shares its value with ORANGE, the name that it prints as.
enum class FruitType { NONE = 0, APPLE = 1, LEMON = 2, ORANGE = 3, LENGTH = 3 };
TESSLO_DESCRIBE_ENUM(FruitType, NONE, APPLE, LEMON, ORANGE)

/// How many kinds of fruit the stalls sell.
constexpr int kFruitKinds = static_cast<int>(FruitType::LENGTH);

/// The member's name, as the records and the belt fruits' names spell it.
std::string FruitName(FruitType type);

/// One cart: the kind that it wants, how many, and the colour of the number on its sign.
struct FruitToPut {
  FruitType type = FruitType::NONE;
  int number = 0;
  Color color = Color::Black();
};

/// A channel of 0 to 255 as a share, clamped to 0..1.
float Clamp255To01(float value);
/// The colour of a kind's number; black for none.
Color FruitColor(FruitType type);

/// `below(n)` gives a number from 0 to n - 1.
using Below = std::function<int(int)>;

/// The decimal digits of one candidate, last digit first, then shuffled. Nothing for 0 or less.
std::vector<int> CalculateFruitNumbersToPut(std::span<const int> candidates, const Below& below);
/// The three kinds shuffled, cut to the first `cartNumber` when that is smaller.
std::vector<FruitType> GetFruitTypesToPut(int cartNumber, const Below& below);
/// Digit i with kind i, for as many pairs as both lists have.
std::vector<FruitToPut> GetFruitsToPut(std::span<const int> numbers,
                                       std::span<const FruitType> types);

/// The name of the belt fruit `index` of a cart of that kind: APPLE_0, APPLE_1, ...
std::string BeltFruitName(FruitType type, int index);

/// Whether a pile hands out the fruit at `a` before the one at `b`: the higher first, and of two
/// at one height the one further left. A strict order, so that sorting by it is sound.
bool IsTakenBefore(Vec2 a, Vec2 b);

/// The kinds of a stall's piles as the answer records list them: the first drawer's first pile,
/// the second drawer's second, then the rest of the first drawer, then the rest of the second.
std::vector<std::string> StallFruitsOrder(std::span<const std::string> first,
                                          std::span<const std::string> second);

/// What the game needs of its row and its scene, checked before play.
struct CountSortRowNeeds {
  std::span<const int> fruitNumbers;
  int cartNumber = 0;
  size_t keywordCount = 0;
  size_t effectCount = 0;
  size_t musicCount = 0;
  size_t outroTextCount = 0;
  size_t outroSoundCount = 0;
  /// Carts, and stalls, that the scene holds.
  size_t cartsInScene = 0;
};

/// Why the row cannot be played, or none. Every candidate must be playable, whichever is drawn.
std::optional<std::string> CountSortRowProblem(const CountSortRowNeeds& needs);

}  // namespace tesslo::StemCountSort
