/*
 * Tests the rules that turn a row of cake content into questions, answer tiles and cupcake groups.
 * A row is first judged playable or not, separately for the activity and the quiz, and the drawing
 * functions then split totals into two groups and give each question a pair of names. Since the
 * draws are random, the tests seed the generator before them and check over many seeds what must
 * hold for any draw. The tile and tray tests check which numbers are dealt, in what order the
 * tiles lie and which cupcakes a slot covers.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/core/random.h"
#include "games/cake/cake_rules.h"

namespace tesslo::TessloExerciseCake {
namespace {

// Six different names, so the size of a set shows whether a pair was used twice: two questions
// must leave four names in it, and three questions six.
const std::vector<std::string> kThreePairs{"pink", "choco", "mint", "lemon", "berry", "vanilla"};

TEST(CakeRows, ARowThatCannotBePlayedSaysWhy) {
  const std::vector<std::string> onePair{"pink", "choco"};
  const std::vector<std::string> half{"pink"};
  const struct {
    std::vector<int> totals;
    // A reference, so the vectors named in the table must outlive it; that is why they are
    // declared before it and not written inside it.
    const std::vector<std::string>& colors;
    std::optional<std::string> activity;
    std::optional<std::string> quiz;
  } cases[] = {
      {{13, 16}, onePair, std::nullopt, std::nullopt},
      {{11, 20}, kThreePairs, std::nullopt, std::nullopt},
      {{13},
       onePair,
       "NumberAnswer has 1 totals, and 2 are needed",
       "NumberAnswer needs its lowest and its highest total"},
      {{13, 10},
       onePair,
       "the total 10 leaves no room for a group of 10 and one more",
       "the totals run from 13 down to 10"},
      {{1, 5},
       onePair,
       "the total 1 leaves no room for a group of 10 and one more",
       "the lowest total 1 cannot be split into two groups"},
      {{13, 21},
       onePair,
       "the total 21 is more cupcakes than the tray's 20",
       "the total 21 is more cupcakes than the tray's 20"},
      {{13, 16},
       half,
       "CupcakeColor has 1 names, and a question needs a pair",
       "CupcakeColor has 1 names, and a question needs a pair"},
  };
  // The same row can pass one check and fail the other, or fail both for different reasons: 13 and
  // 10 leave the activity no room for 10 and one more, while the quiz reads them as a range that
  // runs downwards. With 1 and 5 both totals are too small for the activity, and the message names
  // the first. The accepted 11 and 20 are the two ends: 10 + 1, and a full tray.
  for (const auto& test : cases) {
    EXPECT_EQ(ActivityRowProblem(test.totals, test.colors), test.activity);
    EXPECT_EQ(QuizRowProblem(test.totals, test.colors), test.quiz);
  }
}

TEST(CakeActivity, EachSumHasAGroupOfTenOrMoreAndTheTwoSumsNeverShareAPair) {
  const std::vector<int> totals{13, 16};
  std::set<std::array<int, 2>> orders;
  for (uint64_t seed = 0; seed < 300; ++seed) {
    Random::Seed(seed);
    const std::vector<ActivityData> questions = DrawActivityQuestions(totals, kThreePairs);
    ASSERT_EQ(questions.size(), 2u);
    std::set<std::string> templates;
    for (const ActivityData& question : questions) {
      EXPECT_EQ(question.counts[0] + question.counts[1], question.answer);
      EXPECT_GE(std::max(question.counts[0], question.counts[1]), 10);
      EXPECT_GE(std::min(question.counts[0], question.counts[1]), 1);
      templates.insert(question.samplePrefabs.begin(), question.samplePrefabs.end());
    }
    EXPECT_EQ(templates.size(), 4u) << "two questions, two pairs";
    // Notes which sum came first and whether its first group is the large one. Totals of 13 and 16
    // cannot hold two groups of ten, so the flag is unambiguous, and two sums times two places
    // make the four entries expected below.
    orders.insert({questions[0].answer, questions[0].counts[0] >= 10 ? 1 : 0});
  }
  // Either sum may come first, and the large group may be either one.
  EXPECT_EQ(orders.size(), 4u);
}

TEST(CakeActivity, ASinglePairIsUsedByBothSumsInsteadOfDrawingForEver) {
  const std::vector<int> totals{12, 11};
  const std::vector<std::string> onePair{"pink", "choco"};
  Random::Seed(7);
  // Two questions want two pairs and only one exists, so a draw that insisted on a fresh pair
  // would never return. The order within the pair is left open.
  for (const ActivityData& question : DrawActivityQuestions(totals, onePair)) {
    EXPECT_THAT(question.samplePrefabs, testing::UnorderedElementsAre("pink", "choco"));
  }
}

TEST(CakeQuiz, TotalsFollowTheTypeAndTheRange) {
  for (uint64_t seed = 0; seed < 200; ++seed) {
    Random::Seed(seed);
    std::set<int> distinct;
    for (const AdditionQuizData& question :
         DrawQuizQuestions("a", QuizCandidates(3, 9), kThreePairs)) {
      const auto& [first, second, total] = question.questionNumbers;
      EXPECT_EQ(first + second, total);
      EXPECT_GE(std::min(first, second), 1);
      EXPECT_THAT(total, testing::AllOf(testing::Ge(3), testing::Le(9)));
      distinct.insert(total);
    }
    EXPECT_EQ(distinct.size(), 3u) << "type a draws without putting back";

    std::vector<int> inOrder;
    for (const AdditionQuizData& question :
         DrawQuizQuestions("b", QuizCandidates(6, 10), kThreePairs)) {
      inOrder.push_back(question.answer);
    }
    // Type b takes the totals upwards from the lowest, so 9 and 10 of the range are left over by
    // three questions.
    EXPECT_THAT(inOrder, testing::ElementsAre(6, 7, 8));

    for (const AdditionQuizData& question :
         DrawQuizQuestions("C", QuizCandidates(9, 18), kThreePairs)) {
      const auto& [first, second, total] = question.questionNumbers;
      // A group of ten and at least one more needs a total of 11, so 9 and 10 are exempt from this
      // check although the range allows them.
      if (total > 10) EXPECT_GE(std::max(first, second), 10) << total;
    }
  }
}

TEST(CakeQuiz, ANarrowRangeRepeatsTotalsAndFewPairsComeRoundAgain) {
  Random::Seed(3);
  const std::vector<int> candidates = QuizCandidates(4, 5);
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_THAT(candidates, testing::Each(testing::AnyOf(4, 5)));
  // Each total of the range comes once and in order before the list is filled up to three, so only
  // the third entry, a second 4 or 5, is open.
  EXPECT_THAT(std::vector(candidates.begin(), candidates.begin() + 2), testing::ElementsAre(4, 5));

  const std::vector<std::string> onePair{"pink", "choco"};
  const std::vector<AdditionQuizData> questions =
      DrawQuizQuestions("a", QuizCandidates(4, 4), onePair);
  ASSERT_EQ(questions.size(), 3u);
  for (const AdditionQuizData& question : questions) {
    // The range 4 to 4 gives three entries that are all 4. Drawing without putting back removes
    // entries, not values, so type a still finds its three questions.
    EXPECT_EQ(question.answer, 4);
    EXPECT_THAT(question.sampleSprites, testing::UnorderedElementsAre("pink", "choco"));
  }
  // With three pairs, each question has its own.
  std::set<std::string> pictures;
  for (const AdditionQuizData& question :
       DrawQuizQuestions("b", QuizCandidates(4, 9), kThreePairs)) {
    pictures.insert(question.sampleSprites.begin(), question.sampleSprites.end());
  }
  EXPECT_EQ(pictures.size(), 6u);
}

TEST(CakeTiles, DistractorsComeFromTheRightNumbersDecadeAndNeverRepeat) {
  const struct {
    int correct;
    int tiles;
    size_t dealt;
    int low;
    int high;
  } cases[] = {
      {5, 4, 4, 1, 9},      {9, 4, 4, 1, 9},  {10, 4, 4, 10, 20},
      {17, 4, 4, 10, 20},   {5, 12, 9, 1, 9},  // more tiles than numbers: the rest stay hidden
      {25, 14, 12, 10, 20},
  };
  for (const auto& test : cases) {
    for (uint64_t seed = 0; seed < 50; ++seed) {
      Random::Seed(seed);
      const std::vector<int> examples = DealExamples(test.correct, test.tiles);
      // The right number is dealt even when it lies outside the distractors' range: 25 with 14
      // tiles gives 25 and the eleven numbers from 10 to 20, twelve in all. For 5 the range 1 to 9
      // already contains it, so twelve tiles get only nine numbers.
      ASSERT_EQ(examples.size(), test.dealt) << test.correct;
      EXPECT_EQ(examples[0], test.correct);
      EXPECT_EQ(std::set(examples.begin(), examples.end()).size(), examples.size());
      // Starts at 1 because the first entry is the right number itself, which may lie outside the
      // range, as 25 does.
      for (size_t i = 1; i < examples.size(); ++i) {
        EXPECT_THAT(examples[i], testing::AllOf(testing::Ge(test.low), testing::Le(test.high)));
      }
    }
  }
}

TEST(CakeTray, EachSlotSelectsItsOwnCupcakes) {
  // The third addend is the sum of the first two, so slot 2 covers both groups, 0 to 17, instead
  // of starting behind them. The end is exclusive: slot 1 begins at 13 and stops before 17.
  const std::vector<int> addends{13, 4, 17};
  const struct {
    int slot;
    bool all;
    int begin;
    int end;
  } cases[] = {{0, false, 0, 13}, {1, false, 13, 17}, {2, false, 0, 17}, {0, true, 0, 17}};
  for (const auto& test : cases) {
    const CupcakeSpan span = CupcakesOf(addends, test.slot, test.all);
    EXPECT_EQ(span.begin, test.begin) << test.slot;
    EXPECT_EQ(span.end, test.end) << test.slot;
  }
  EXPECT_TRUE(CupcakesOf(addends, 1, false).Holds(13));
  EXPECT_FALSE(CupcakesOf(addends, 1, false).Holds(17));
}

TEST(CakeTiles, TheTileOrderIsAPermutation) {
  for (uint64_t seed = 0; seed < 50; ++seed) {
    Random::Seed(seed);
    // Sorting removes the order and leaves the contents, so a lost or doubled index would show up
    // here.
    std::vector<int> order = SwapShuffledOrder(6);
    std::ranges::sort(order);
    EXPECT_THAT(order, testing::ElementsAre(0, 1, 2, 3, 4, 5));
  }
}

}  // namespace
}  // namespace tesslo::TessloExerciseCake
