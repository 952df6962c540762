/*
 * Checks how a page's narrator text is split into words that can be lit and tapped. SplitWords
 * takes the marked-up text along with the source indices of its shown characters, and gives each
 * word a range counted in visible characters, so spaces and tags take no number. Given a layout,
 * it also gives each word the rectangle it covers. The remaining tests cover tidying the text,
 * counting its words and choosing the characters that split it.
 */
#include "books/page_words.h"

#include <gmock/gmock.h>

#include "engine/core/strings.h"
#include "engine/text/markup.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using Range = std::pair<int, int>;

/// What the text renderer shows of `text`, as the page text hands it over.
std::vector<int> Shown(std::u32string_view text) {
  // Each entry is an index into the text with its tags, so the numbers jump where a tag stood: for
  // <b>Hi they are 3 and 4.
  std::vector<int> shown;
  for (const StyledCharacter& one : ParseMarkup(text, true)) shown.push_back(one.index);
  return shown;
}

std::vector<Range> Ranges(std::string_view text) {
  // Code points are needed so that a Korean syllable counts as one character and not as its three
  // UTF-8 bytes.
  const std::u32string codes = ToCodePoints(text);
  std::vector<Range> ranges;
  for (const PageWord& word : SplitWords(codes, Shown(codes))) {
    ranges.emplace_back(word.startIndex, word.endIndex);
  }
  return ranges;
}

TEST(PageWords, EachWordCoversItsVisibleCharacters) {
  struct Case {
    const char* text;
    std::vector<Range> words;
  };
  // Punctuation takes a number even where no word includes it: in the quoted Hello the opening
  // mark is 0, the word 1 to 5, the comma and closing mark 6 and 7, and said starts at 8. A tagged
  // stretch stays one word despite its spaces, to the end of the text if the tag is never closed.
  // An unknown tag is plain text, so its brackets are counted.
  const Case cases[] = {
      {"Cat sat mat.", {{0, 2}, {3, 5}, {6, 8}}},
      {"<b>big red</b> dog", {{0, 5}, {6, 8}}},
      {"A <color=red>red</color> hat", {{0, 0}, {1, 3}, {4, 6}}},
      {"A <color=#ff0000>red</color> hat", {{0, 0}, {1, 3}, {4, 6}}},
      {"cat & dog", {{0, 2}, {4, 6}}},
      {"\"Hello,\" said the fox!", {{1, 5}, {8, 11}, {12, 14}, {15, 17}}},
      {"Don't  go\tnow-ish", {{0, 4}, {5, 6}, {7, 13}}},
      {"cat,dog", {{0, 6}}},
      {"ca\u200Bt \x07go", {{0, 2}, {3, 4}}},
      {"나는 사과를 먹어요", {{0, 1}, {2, 4}, {5, 7}}},
      {"Up\nand  \naway", {{0, 1}, {2, 4}, {5, 8}}},
      {"a <big> b", {{0, 0}, {2, 4}, {6, 6}}},
      {"<b>Hi!</b> <i></i> yes <b>!</b>", {{0, 2}, {3, 5}}},
      {"<b>open to the end", {{0, 11}}},
      {"", {}},
      {"<b></b>", {}},
      {"?! ...", {}},
  };
  for (const Case& test : cases) {
    EXPECT_THAT(Ranges(test.text), ElementsAreArray(test.words)) << test.text;
  }
}

TEST(PageWords, TheMeshDecidesWhichCharactersAreVisible) {
  // The font drew nothing for the 'x': it takes no visible index, and the words after move up.
  const std::u32string text = U"a x <b>b</b>c";
  // Source indices of a, b and c. The closing tag also ends a word, which keeps b and c apart
  // though no space divides them.
  const std::vector<int> drawn{0, 7, 12};
  std::vector<Range> ranges;
  for (const PageWord& word : SplitWords(text, Shown(text), {}, drawn)) {
    ranges.emplace_back(word.startIndex, word.endIndex);
  }
  EXPECT_THAT(ranges, ElementsAre(Range{0, 0}, Range{1, 1}, Range{2, 2}));
}

TEST(PageWords, AWordLiesFromItsFirstCharacterToItsLastOnTheLineOfTheFirst) {
  // "ab cd": each character 10 wide; the second word starts the second line.
  const std::u32string text = U"ab cd";
  CharacterBoxes boxes;
  for (int i = 0; i < 5; ++i)
    boxes.characters.push_back({i >= 3 ? (i - 3) * 10.0f : i * 10.0f, 10});
  // A line holds its first character, its top and its height, and a word's rectangle starts at the
  // bottom: 50 - 20 = 30 for the first line, 30 - 20 = 10 for the second.
  boxes.lines = {{0, 50, 20}, {3, 30, 20}};
  const std::vector<PageWord> words = SplitWords(text, Shown(text), boxes);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].area, (Rect{0, 30, 20, 20}));
  EXPECT_EQ(words[1].area, (Rect{0, 10, 20, 20}));
  EXPECT_EQ(words[1].firstCharacter, 3);
  EXPECT_EQ(words[1].Length(), 2);
  EXPECT_EQ(WordArea(boxes, 4, 99), (Rect{10, 10, 10, 20})) << "stops at the layout's end";
  // An empty layout gives an empty rectangle and no access to characters that are not there.
  EXPECT_EQ(WordArea({}, 0, 0), Rect{});
}

TEST(PageWords, TextIsTidiedAndCountedAsAuthorsWriteIt) {
  // Spaces before a line break and at the very end go, and a carriage return goes with them, so
  // both kinds of line ending become one.
  EXPECT_EQ(NormaliseNarratorText(U"One  \ntwo\r\nthree   "), U"One\ntwo\nthree");
  EXPECT_EQ(NormaliseNarratorText(U"a\r \n"), U"a\n");
  EXPECT_EQ(WordCount(U"Hello, world! \"Yes\"?"), 3);
  EXPECT_EQ(WordCount(U" \t\n"), 0);
  EXPECT_EQ(SplitCharactersFor(U""), kDefaultSplitCharacters);
  // Only one semicolon is added to the default characters; the repeated one and those the defaults
  // already hold are dropped.
  EXPECT_EQ(SplitCharactersFor(U";. ;"), std::u32string(kDefaultSplitCharacters) + U";");
  // The end index is part of the word, so 2 to 4 is three characters.
  EXPECT_EQ((PageWord{.startIndex = 2, .endIndex = 4}.WordText(U"abcdefg")), U"cde");
}

}  // namespace
}  // namespace tesslo
