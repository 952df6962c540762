/*
 * Checks the rules of the count and sort game without a scene: how a drawn number becomes carts of
 * fruit, in what order piles and stalls list their fruit, and when a data row cannot be played.
 * Random choices come in through a function that returns a place below n, so the tests pass fixed
 * functions and get the same result on every run.
 */
#include "games/countsort/count_sort_rules.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace tesslo::StemCountSort {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// Always the last place: the shuffle then leaves every list as it was.
int Last(int n) { return n - 1; }

// Digits are taken from the ones upwards, so 342 gives 2, 4, 3 before the shuffle.
TEST(CountSortRules, ADrawnNumberGivesOneCartPerDigitAndNoneForZero) {
  const std::vector<int> candidates{342};
  EXPECT_THAT(CalculateFruitNumbersToPut(candidates, Last), ElementsAre(2, 4, 3));
  // Drawing place 0 does move the entries, so only the contents are compared.
  EXPECT_THAT(CalculateFruitNumbersToPut(candidates, [](int) { return 0; }),
              UnorderedElementsAre(2, 3, 4));
  // Zero, a negative number and an empty candidate list all give no carts.
  EXPECT_TRUE(CalculateFruitNumbersToPut(std::vector<int>{0}, Last).empty());
  EXPECT_TRUE(CalculateFruitNumbersToPut(std::vector<int>{-25}, Last).empty());
  EXPECT_TRUE(CalculateFruitNumbersToPut(std::vector<int>{}, Last).empty());
  // The second candidate is drawn when `below` says so.
  EXPECT_THAT(CalculateFruitNumbersToPut(std::vector<int>{342, 51}, Last), ElementsAre(1, 5));
}

TEST(CountSortRules, KindsAreDistinctAndCutToTheCartNumber) {
  EXPECT_THAT(GetFruitTypesToPut(3, Last),
              ElementsAre(FruitType::APPLE, FruitType::LEMON, FruitType::ORANGE));
  const std::vector<FruitType> two = GetFruitTypesToPut(2, [](int) { return 0; });
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
  // There are three kinds to hand out, so asking for five gives three.
  EXPECT_EQ(GetFruitTypesToPut(5, Last).size(), 3u);
  EXPECT_TRUE(GetFruitTypesToPut(0, Last).empty());

  const std::vector<int> numbers{4, 2, 3};
  // Numbers and kinds are paired by position, and the shorter list sets the length: the third
  // number, 3, gets no cart.
  const std::vector<FruitToPut> carts = GetFruitsToPut(numbers, two);
  ASSERT_EQ(carts.size(), 2u);
  EXPECT_EQ(carts[0].type, two[0]);
  EXPECT_EQ(carts[0].number, 4);
  EXPECT_EQ(carts[1].number, 2);
}

TEST(CountSortRules, EachKindHasItsNumberColour) {
  EXPECT_EQ(FruitColor(FruitType::APPLE), (Color{250 / 255.0f, 84 / 255.0f, 82 / 255.0f, 1}));
  EXPECT_EQ(FruitColor(FruitType::LEMON), (Color{253 / 255.0f, 211 / 255.0f, 38 / 255.0f, 1}));
  EXPECT_EQ(FruitColor(FruitType::ORANGE), (Color{1, 98 / 255.0f, 0, 1}));
  EXPECT_EQ(FruitColor(FruitType::NONE), Color::Black());
  // Values outside 0 to 255 are cut to that range, so 300 gives 1 and -4 gives 0.
  EXPECT_EQ(Clamp255To01(300), 1);
  EXPECT_EQ(Clamp255To01(-4), 0);
  EXPECT_EQ(BeltFruitName(FruitType::APPLE, 0), "APPLE_0");
  EXPECT_EQ(BeltFruitName(FruitType::ORANGE, 3), "ORANGE_3");
}

TEST(CountSortRules, APileHandsOutHighFirstThenLeftAndSortsSoundly) {
  // A pyramid: two on top, three below; and points that share a height or a column.
  std::vector<Vec2> pile{{0, 0}, {5, 0}, {-5, 0}, {2.5f, 4}, {-2.5f, 4}};
  // The higher fruit comes first, and at equal height the one further left, so the top of a
  // pyramid goes before the fruit that carries it.
  std::ranges::sort(pile, IsTakenBefore);
  EXPECT_THAT(pile,
              ElementsAre(Vec2(-2.5f, 4), Vec2(2.5f, 4), Vec2(-5, 0), Vec2(0, 0), Vec2(5, 0)));
  // A strict order: no point comes before itself, and of two points one comes first.
  const std::vector<Vec2> points{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 2}, {0, 0}};
  // std::sort needs a strict order; a comparison that puts a point before itself would make its
  // behaviour undefined.
  for (const Vec2 a : points) {
    EXPECT_FALSE(IsTakenBefore(a, a));
    for (const Vec2 b : points) {
      // The list holds {0, 0} twice. Neither of two equal points comes before the other, so such
      // pairs are left out here.
      if (a != b) EXPECT_NE(IsTakenBefore(a, b), IsTakenBefore(b, a));
    }
  }
}

TEST(CountSortRules, AStallListsTheSecondCratesSecondPileSecond) {
  const std::vector<std::string> left{"APPLE", "LEMON", "ORANGE"};
  const std::vector<std::string> right{"ORANGE", "APPLE", "LEMON"};
  // The result is the left list followed by the right one, with the right list's second entry
  // moved up to second place: A, L, O, O, A, L becomes A, A, L, O, O, L.
  EXPECT_THAT(StallFruitsOrder(left, right),
              ElementsAre("APPLE", "APPLE", "LEMON", "ORANGE", "ORANGE", "LEMON"));
  // The right list has no second entry to move, so the two lists simply follow each other.
  EXPECT_THAT(StallFruitsOrder(left, std::vector<std::string>{"LEMON"}),
              ElementsAre("APPLE", "LEMON", "ORANGE", "LEMON"));
  EXPECT_TRUE(StallFruitsOrder({}, {}).empty());
}

TEST(CountSortRules, ARowIsRefusedWithTheReasonItCannotBePlayed) {
  const std::vector<int> fit{342, 234};
  // A row that passes every check, from which the cases below start. 342 needs one cart per digit,
  // so 3, and counts up to 3 + 4 + 2 = 9, within the 10 count words.
  const CountSortRowNeeds playable{.fruitNumbers = fit,
                                   .cartNumber = 3,
                                   .keywordCount = 10,
                                   .effectCount = 4,
                                   .musicCount = 2,
                                   .outroTextCount = 2,
                                   .outroSoundCount = 2,
                                   .cartsInScene = 3};
  EXPECT_EQ(CountSortRowProblem(playable), std::nullopt);

  const std::vector<int> fourDigits{1234};
  const std::vector<int> withZero{302};
  const std::vector<int> threeDigits{342};
  const std::vector<int> none{};
  const std::vector<int> big{99};
  // The reason is compared as a whole, so a change of wording in the rules has to be made here
  // too.
  struct Case {
    CountSortRowNeeds needs;
    std::string reason;
  };
  // Works on a copy of the playable row, so a change made for one case does not carry over into
  // the next.
  const auto with = [&](auto change) {
    CountSortRowNeeds needs = playable;
    change(needs);
    return needs;
  };
  const std::vector<Case> cases{
      {with([&](auto& n) { n.fruitNumbers = none; }), "it has no fruit numbers"},
      {with([&](auto& n) { n.fruitNumbers = fourDigits; }),
       "fruit number 1234 wants 4 carts of 3 kinds"},
      {with([&](auto& n) { n.cartNumber = 2; }), "fruit number 342 wants 3 carts of 2 kinds"},
      {with([&](auto& n) { n.cartNumber = 0; }), "its cart number 0 uses no fruit"},
      {with([&](auto& n) { n.fruitNumbers = withZero; }),
       "fruit number 302 has a cart that wants nothing"},
      {with([&](auto& n) { n.cartsInScene = 2; }),
       "fruit number 342 wants 3 carts and the market has 2"},
      {with([&](auto& n) { n.keywordCount = 8; }),
       "fruit number 342 counts to 9 with 8 count words"},
      {with([&](auto& n) {
         // Two digits need only two carts and kinds, so the count is what fails: 9 + 9 = 18 words
         // are wanted and 10 are there.
         n.fruitNumbers = big;
         n.cartNumber = 2;
       }),
       "fruit number 99 counts to 18 with 10 count words"},
      {with([&](auto& n) { n.effectCount = 3; }), "it has 3 of 4 effects"},
      {with([&](auto& n) { n.musicCount = 1; }), "it has 1 of 2 tunes"},
      {with([&](auto& n) { n.outroSoundCount = 1; }), "its 2 closing sentences have 1 sounds"},
  };
  for (const Case& item : cases) {
    // An empty optional means the row can be played, so a problem that goes unnoticed fails this
    // comparison too.
    EXPECT_EQ(CountSortRowProblem(item.needs), item.reason);
  }
  // A single candidate is enough; the row needs no choice of numbers.
  EXPECT_EQ(CountSortRowProblem(with([&](auto& n) { n.fruitNumbers = threeDigits; })),
            std::nullopt);
}

}  // namespace
}  // namespace tesslo::StemCountSort
