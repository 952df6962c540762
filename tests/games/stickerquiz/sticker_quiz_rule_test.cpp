/*
 * Checks how a quiz row becomes questions. A tutorial keyword is picked by position, picture names
 * are built from stickers and keywords and read back, and each question mixes its keyword with
 * three wrong answers. The row check guards the list lengths and the wrong answers that the
 * questions rely on. Random choices are passed in as functions, so a test can replace them with a
 * fixed order.
 */
#include "games/stickerquiz/sticker_quiz_rule.h"

#include <gmock/gmock.h>

#include <set>

#include "engine/core/random.h"

namespace tesslo::StickerQuiz {
namespace {

using testing::UnorderedElementsAre;

TEST(StickerQuizRule, TheTutorialShowsNeitherTheFirstNorTheLastKeywordWhenItCan) {
  Random::Seed(3);
  std::set<int> drawn;
  for (int play = 0; play < 500; ++play) drawn.insert(TutorialPosition(5, Random::Int));
  // Of five positions the inner three remain, and 500 plays are enough to see each of them.
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(TutorialPosition(3, Random::Int), 1);
  // Two keywords have no inner position, so the second one is used.
  EXPECT_EQ(TutorialPosition(2, Random::Int), 1);
  // One keyword: the only one, not a place past the end.
  EXPECT_EQ(TutorialPosition(1, Random::Int), 0);
}

TEST(StickerQuizRule, PictureNamesGiveTheirStickerOrKeyword) {
  const struct {
    std::string_view name, separator, first;
  } cases[] = {
      {"img_fish", "img_", "fish"},
      {"img_img_fish", "img_", "fish"},
      {"fish", "img_", "fish"},
      {"img_", "img_", ""},
      {"sea_text_sea_horse", "sea_text_", "sea_horse"},
      {"farm_text_cow", "sea_text_", "farm_text_cow"},
  };
  // The result is the first piece between separators that is not empty, which is why a doubled
  // prefix still gives the fish. A name without the separator comes back whole, and a bare prefix
  // gives an empty text.
  for (const auto& c : cases) EXPECT_EQ(FirstPiece(c.name, c.separator), c.first) << c.name;
  EXPECT_EQ(StickerOfPicture(StickerPicture("crab")), "crab");
  EXPECT_EQ(KeywordOfNamePicture("sea", NamePicture("sea", "crab")), "crab");
  EXPECT_EQ(NamePicture("sea", "crab"), "sea_text_crab");
}

TEST(StickerQuizRule, AQuestionOffersItsKeywordAndThreeOfItsWrongAnswers) {
  // Untrimmed, as written: " cat" is a name of its own.
  EXPECT_EQ(WrongAnswersOf("dog, cat,,owl"), (std::vector<std::string>{"dog", " cat", "", "owl"}));
  // Reversing stands in for the shuffle to make the order predictable. The expected list fits two
  // passes: the wrong answers turn to owl, hen, pig, cow, the first three join fish at the front,
  // and the second pass turns that to pig, hen, owl, fish.
  const auto reverse = [](std::vector<std::string>& names) { std::ranges::reverse(names); };
  EXPECT_EQ(QuestionStickers("fish", "cow,pig,hen,owl", reverse),
            (std::vector<std::string>{"pig", "hen", "owl", "fish"}));
  Random::Seed(11);
  std::set<std::string> offered;
  for (int play = 0; play < 200; ++play) {
    const auto stickers = QuestionStickers("fish", "cow,pig,hen,owl,fox", [](auto& names) {
      for (int i = static_cast<int>(names.size()) - 1; i > 0; --i) {
        // The upper bound is exclusive: on the first turn it equals the list's size, which would
        // be past the end as an index.
        std::swap(names[i], names[Random::Int(0, i + 1)]);
      }
    });
    ASSERT_EQ(stickers.size(), 4u);
    ASSERT_EQ(std::ranges::count(stickers, "fish"), 1);
    offered.insert(stickers.begin(), stickers.end());
  }
  EXPECT_THAT(offered, UnorderedElementsAre("fish", "cow", "pig", "hen", "owl", "fox"));
}

// The good row shows two freedoms: a keyword may have more than three wrong answers, and the outro
// lists need only match each other, not the number of keywords.
TEST(StickerQuizRule, ARowNeedsAnEntryOfEachListForEveryKeyword) {
  MasterInfoTesslo2StemStickerquiz row;
  row.Keywords = {"fish", "crab", "whale"};
  row.QuizAudio = {"q1", "q2", "q3"};
  row.KeywordAudio = {"k1", "k2", "k3"};
  row.WrongAnswer = {"cow,pig,hen", "cow,pig,hen", "cow,pig,hen,owl"};
  row.OutroSentence = {"Well done"};
  row.OutroSentenceAudio = {"o1"};
  EXPECT_EQ(RowProblem(row), std::nullopt);

  const struct {
    std::function<void(MasterInfoTesslo2StemStickerquiz&)> spoil;
    std::string problem;
  } cases[] = {
      {[](auto& r) { r.Keywords.clear(); }, "no keywords"},
      {[](auto& r) { r.QuizAudio.pop_back(); }, "QuizAudio has 2 entries for 3 keywords"},
      {[](auto& r) { r.KeywordAudio.clear(); }, "KeywordAudio has 0 entries for 3 keywords"},
      {[](auto& r) { r.WrongAnswer.pop_back(); }, "WrongAnswer has 2 entries for 3 keywords"},
      {[](auto& r) { r.WrongAnswer[1] = "cow,pig"; }, "\"crab\" has fewer than 3 wrong answers"},
      {[](auto& r) { r.WrongAnswer[0] = "cow,fish,hen"; },
       "\"fish\" is among its own wrong answers"},
      {[](auto& r) { r.OutroSentenceAudio.clear(); }, "outro lists differ"},
  };
  for (const auto& c : cases) {
    // Each case spoils a fresh copy, so one fault never hides behind the one before it.
    MasterInfoTesslo2StemStickerquiz spoilt = row;
    c.spoil(spoilt);
    EXPECT_EQ(RowProblem(spoilt), c.problem);
  }
}

}  // namespace
}  // namespace tesslo::StickerQuiz
