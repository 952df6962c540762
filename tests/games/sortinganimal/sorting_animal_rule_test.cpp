/*
 * Checks how a row of two animal lists is titled, ordered and refused. The first category decides
 * whether the row is played in pairs, and a row check compares the lengths of the lists and names
 * the first mismatch it finds.
 */
#include "games/sortinganimal/sorting_animal_rule.h"

#include <gmock/gmock.h>

namespace tesslo::SortingAnimal {
namespace {

using testing::ElementsAre;

TEST(SortingAnimalRule, TheTwoKnownKindsHaveWordsForTitlesAndAnyOtherIsItsOwnTitle) {
  EXPECT_EQ(FieldTitle("wateranimals"), "water animals");
  EXPECT_EQ(FieldTitle("farmanimals"), "farm animals");
  EXPECT_EQ(FieldTitle("babies"), "babies");
}

TEST(SortingAnimalRule, AdultsFirstMakesPairsOfGrownUpAndBabyInRowOrder) {
  const std::vector<std::string> adults{"adults", "babies"};
  const std::vector<std::string> kinds{"wateranimals", "adults"};
  EXPECT_TRUE(IsPairMode(adults));
  EXPECT_FALSE(IsPairMode(kinds)) << "only as the first kind";
  EXPECT_THAT(Paired(std::vector{1, 2, 3}, std::vector{10, 20, 30}),
              ElementsAre(1, 10, 2, 20, 3, 30));
}

TEST(SortingAnimalRule, ARowIsRefusedWhenItsListsDoNotPairUp) {
  const std::vector<std::string> kinds{"wateranimals", "farmanimals"};
  const std::vector<std::string> pairs{"adults", "babies"};
  // The right side's sounds, the pictures and the kind sounds stay at two, so each call below
  // varies just the parts it passes.
  const auto row = [&](const std::vector<std::string>& categories, const std::string& left,
                       const std::string& leftSounds, const std::string& right, size_t places) {
    return RowProblem({.categories = categories,
                       .left = ReadSide(left, leftSounds),
                       .right = ReadSide(right, "r1,r2"),
                       .pictures = 2,
                       .kindSounds = 2,
                       .leftPlaces = places,
                       .rightPlaces = places});
  };
  // Three places for two animals are accepted: spare places do no harm, too few do.
  EXPECT_EQ(row(kinds, "fish,whale", "s1,s2", "cow,pig", 3), std::nullopt);
  EXPECT_EQ(row(kinds, "fish,whale", "s1", "cow,pig", 3), "2 left animals but 1 name sounds");
  // Both sides have one place too few here, and the left one is reported.
  EXPECT_EQ(row(kinds, "fish,whale", "s1,s2", "cow,pig", 1), "2 left animals but 1 places");
  // An empty text reads as no animals, not as one animal without a name.
  EXPECT_EQ(row(kinds, "", "", "cow,pig", 3), "no left animals");
  EXPECT_EQ(row({"wateranimals"}, "fish", "s1", "cow,pig", 3), "fewer than two kinds");
  EXPECT_EQ(row(pairs, "cow", "s1", "calf,lamb", 3), "adults and babies differ in number");
}

}  // namespace
}  // namespace tesslo::SortingAnimal
