/*
 * Checks the drawn jar counts by playing many seeded rounds and collecting the values seen, then
 * checks which picture variant and which sign title a count gives.
 */
#include "games/sortingjar/jar_rule.h"

#include <gmock/gmock.h>

#include <set>

#include "engine/core/random.h"

namespace tesslo::SortingJar {
namespace {

TEST(JarRule, CountsCoverOneToTenASideAndTwoToElevenInAll) {
  Random::Seed(7);
  std::set<int> sides;
  std::set<int> totals;
  for (int play = 0; play < 4000; ++play) {
    const JarCounts counts = DrawCounts(Random::Int);
    ASSERT_GE(std::min(counts.left, counts.right), 1);
    ASSERT_LE(counts.Total(), 11);
    // A ten always has a one beside it.
    if (std::max(counts.left, counts.right) == 10) ASSERT_EQ(counts.Total(), 11);
    // The braces insert two separate numbers, not a pair, so the set gathers the counts of both
    // sides together.
    sides.insert({counts.left, counts.right});
    totals.insert(counts.Total());
  }
  // With the bounds asserted in the loop, ten different values can only be all of 1 to 10, and ten
  // totals all of 2 to 11.
  EXPECT_EQ(sides.size(), 10u);
  EXPECT_EQ(totals.size(), 10u);
  EXPECT_EQ(*totals.begin(), 2);
}

TEST(JarRule, PicturesFollowTheHalvesAndSignsTheirCounts) {
  const auto variants = [](int count) {
    std::vector<int> shown;
    shown.reserve(count);
    // Variant 2 goes to the first half, rounded down: of five pictures, places 0 and 1 get it and
    // the other three get variant 1. A single picture has an empty first half.
    for (int i = 0; i < count; ++i) shown.push_back(PictureVariant(i, count));
    return shown;
  };
  EXPECT_THAT(variants(1), testing::ElementsAre(1));
  EXPECT_THAT(variants(2), testing::ElementsAre(2, 1));
  EXPECT_THAT(variants(3), testing::ElementsAre(2, 1, 1));
  EXPECT_THAT(variants(5), testing::ElementsAre(2, 2, 1, 1, 1));

  const struct {
    const char* name;
    int count;
    const char* title;
  } signs[] = {{"butterfly", 1, "butterfly"},
               {"butterfly", 3, "butterflies"},
               {"bee", 2, "bees"},
               {"snail", 1, "snail"}};
  for (const auto& sign : signs) EXPECT_EQ(SignTitle(sign.name, sign.count), sign.title);
}

}  // namespace
}  // namespace tesslo::SortingJar
