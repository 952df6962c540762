/*
 * These tests take one highlighter through lighting, switching and clearing words, and compare the
 * colour regions it returns along with the indices of the words begun and ended. A call that
 * changes nothing returns an empty result, so a value is checked for before it is read. Regions
 * run over characters with both ends included, and a coloured word goes back to its default region
 * once another word is lit.
 */
#include "books/word_highlighter.h"

#include <gmock/gmock.h>

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kPink{1, 0.5f, 0.5f, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kLime{0.5f, 1, 0.5f, 1};
constexpr HighlightColors kLit{{0, 0, 1, 1}, Color::White()};

/// "Cat sat mat": three words of three characters.
std::vector<PageWord> ThreeWords() {
  // endIndex is the last character itself, not one past it: 0 to 2 is three characters and the
  // next word starts at 3.
  return {{.startIndex = 0, .endIndex = 2},
          {.startIndex = 3, .endIndex = 5},
          {.startIndex = 6, .endIndex = 8}};
}

TEST(WordHighlighter, AColouredWordLightsInItsOwnColoursAndReturnsToThem) {
  WordHighlighter highlighter(ThreeWords(), {{1, true, true, kRed, kPink, kGreen, kLime}}, kLit);
  EXPECT_THAT(highlighter.DefaultRegions(), ElementsAre(ColorRegion(3, 5, kRed, kPink)));

  const auto lit = highlighter.Highlight(1);
  if (!lit) FAIL() << "the first word is not lit";
  EXPECT_THAT(lit->regions, ElementsAre(ColorRegion(3, 5, kGreen, kLime)));
  EXPECT_EQ(lit->begun, 1);

  const auto other = highlighter.Highlight(2);
  if (!other) FAIL() << "the next word is not lit";
  // Word 2 has no colours of its own and so takes kLit, while word 1 falls back to its defaults in
  // the same result.
  EXPECT_THAT(other->regions, ElementsAre(ColorRegion(3, 5, kRed, kPink),
                                          ColorRegion(6, 8, kLit.text, kLit.outline)));
  EXPECT_EQ(other->ended, 1);
  EXPECT_EQ(other->begun, 2);

  const auto cleared = highlighter.Clear();
  if (!cleared) FAIL() << "the highlight is not cleared";
  EXPECT_THAT(cleared->regions, ElementsAre(ColorRegion(3, 5, kRed, kPink)));
  EXPECT_EQ(cleared->ended, 2);
  EXPECT_FALSE(cleared->begun);
  EXPECT_FALSE(highlighter.Clear()) << "the end event runs once";
}

TEST(WordHighlighter, TheSameWordAgainChangesNothingUnlessForced) {
  WordHighlighter highlighter(ThreeWords(), {}, kLit);
  // No word is lit yet, so asking for -1 is no change and gives a result only because it is
  // forced.
  ASSERT_TRUE(highlighter.Highlight(-1, true)) << "the first colours are set so";
  EXPECT_TRUE(highlighter.Highlight(0));
  EXPECT_FALSE(highlighter.Highlight(0));
  const auto again = highlighter.Highlight(0, true);
  if (!again) FAIL() << "a forced highlight changes nothing";
  EXPECT_EQ(again->begun, 0);
  // The word begins again without having ended, since it stayed lit throughout.
  EXPECT_FALSE(again->ended);
  // A word that is not there clears the highlight, and is not remembered as lit.
  const auto missing = highlighter.Highlight(7);
  if (!missing) FAIL() << "a missing word does not clear the highlight";
  EXPECT_EQ(missing->ended, 0);
  EXPECT_EQ(highlighter.LitWord(), -1);
  EXPECT_FALSE(highlighter.Highlight(-1));
}

TEST(WordHighlighter, AColourForAMissingWordIsReportedAndTwiceColouredWordsStaySafe) {
  std::vector<std::string> problems;
  const WordColor twice{0, true, false, kRed, kPink, kGreen, kLime};
  // Word 5 lies outside the valid 0-2, so it is reported by its position in the colour list, 0,
  // and adds no region.
  WordHighlighter highlighter(
      ThreeWords(), {{5, true, true, kRed, kPink, kGreen, kLime}, twice, twice}, kLit, &problems);
  EXPECT_THAT(problems, ElementsAre(HasSubstr("Word color at index 0 was referring to a word "
                                              "outside of the region: 5 (0-2)")));
  const auto lit = highlighter.Highlight(0);
  if (!lit) FAIL() << "the twice coloured word is not lit";
  // The false flag in these entries makes the lit word use kLit in place of green and lime. Only
  // the first of the two regions is relit; the second keeps its defaults.
  EXPECT_THAT(lit->regions, ElementsAre(ColorRegion(0, 2, kLit.text, kLit.outline),
                                        ColorRegion(0, 2, kRed, kPink)));
  // The effect draws the first of two regions that overlap.
  std::vector<DrawVertex> mesh(size_t{6} * 9);
  ApplyTextEffects(mesh, lit->regions, {});
  EXPECT_EQ(mesh[0].color, kLit.text);
  // With six vertices to a character, vertex 18 is the first of character 3, just past the region
  // 0-2.
  EXPECT_EQ(mesh[size_t{6} * 3].color, Color::White());
}

}  // namespace
}  // namespace tesslo
