#include "engine/text/text_layout.h"

#include <gmock/gmock.h>

#include "engine/core/strings.h"
#include "engine/text/unicode.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

std::vector<std::string> Lines(const std::string& text, float width) {
  const TextLayout layout = LayOutText(text, {.fontSize = 20}, {0, 0, width, 500});
  const std::u32string codes = ToCodePoints(text);
  // Made as long as the layout's own line count, so a line that holds no character still appears
  // as an empty string.
  std::vector<std::string> lines(layout.lines.size());
  for (size_t i = 0; i < codes.size(); ++i) {
    lines.at(layout.characters.at(i).line) += ToUtf8(codes.substr(i, 1));
  }
  return lines;
}

TEST(TextLayout, BreaksLinesAsEachScriptExpects) {
  EXPECT_THAT(Lines("The little cat naps", 100), ElementsAre("The little ", "cat naps"));
  EXPECT_THAT(Lines("작은 고양이가 잔다", 100), ElementsAre("작은 ", "고양이가 ", "잔다"));
  // Taking a character as 20 wide, five fit in 105, but the full stop may not start a line, so 觉
  // moves down with it.
  EXPECT_THAT(Lines("小猫在睡觉。好", 105), ElementsAre("小猫在睡", "觉。好"));
  EXPECT_THAT(Lines("가나다라마바", 60), ElementsAre("가나다", "라마바"));
  EXPECT_THAT(Lines("a\n\n<b>b</b>\n", 100), ElementsAre("a\n", "\n", "<b>b</b>\n", ""));
  EXPECT_THAT(Lines("", 100), ElementsAre(""));
}

TEST(TextLayout, TagsStyleTheirSpanAndOnlyVisibleCharactersHaveGlyphs) {
  const TextLayout layout =
      LayOutText("fi <b>f</b><color=#FF0000><size=52>f</size></color><x", {}, {0, 0, 500, 100});
  std::vector<int> sources;
  sources.reserve(layout.glyphs.size());
  for (const TextLayout::Glyph& glyph : layout.glyphs) sources.push_back(glyph.character);
  // The f and i stay two glyphs, the space and the complete tags give none, and the unfinished tag
  // at 51 and 52 is drawn as text.
  ASSERT_THAT(sources, ElementsAre(0, 1, 6, 35, 51, 52));
  EXPECT_NE(layout.glyphs[2].face, layout.glyphs[0].face);
  EXPECT_EQ(layout.glyphs[3].color, (Color{1, 0, 0, 1}));
  EXPECT_FALSE(layout.glyphs[4].color);
  EXPECT_NEAR(layout.characters[35].advance, 2 * layout.characters[0].advance, 1);
  EXPECT_EQ(layout.characters[4].advance, 0);
  // The largest character sets the height of the line: 52 times 1.25 is 65.
  EXPECT_FLOAT_EQ(layout.size.y, 65);
}

TEST(TextLayout, AlignsAndSpacesLinesWithinTheBox) {
  const TextStyle style{.fontSize = 20, .alignment = Alignment::LowerRight, .lineSpacing = 2};
  const TextLayout layout = LayOutText("one\nthree", style, {-100, -50, 200, 100});
  // Each line is 25 high and spacing 2 makes the step 50. The last line rests on the lower edge at
  // -50, so its top is -25 and the one above has its top at 25.
  EXPECT_FLOAT_EQ(layout.lines[1].top, -25);
  EXPECT_FLOAT_EQ(layout.lines[0].top, 25);
  for (const int last : {2, 8}) {
    EXPECT_NEAR(layout.characters[last].x + layout.characters[last].advance, 100, 0.01);
  }
}

TEST(TextLayout, ShrinksRatherThanSplitAWord) {
  const TextStyle style{.fontSize = 60, .shrinkToFit = true};
  const TextLayout layout = LayOutText("Caterpillar", style, {0, 0, 150, 300});
  EXPECT_EQ(layout.lines.size(), 1u);
  // The lower bound catches a layout that shrinks further than the width of 150 asks for.
  EXPECT_THAT(layout.size.x, testing::AllOf(testing::Gt(140), testing::Le(150.1)));
  EXPECT_EQ(LayOutText("Cat", style, {0, 0, 150, 300}).fontSize, 60);
  // Nothing fits an empty box, so shrinking stops at the style's minimum size.
  EXPECT_EQ(LayOutText("Caterpillar", style, {}).fontSize, style.minFontSize);
}

TEST(TextLayout, AskedAgainItIsTheSameAndAnyOtherStyleOrBoxIsLaidOutForItself) {
  // Where the glyphs went, in which face, at which size.
  const auto placed = [](const TextLayout& layout) {
    std::vector<float> where{layout.size.x, layout.size.y, layout.fontSize};
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
      where.insert(where.end(), {glyph.origin.x, glyph.origin.y, glyph.size,
                                 static_cast<float>(glyph.face), static_cast<float>(glyph.id)});
    }
    return where;
  };
  const std::string text = "The <b>little</b> caterpillar naps";
  const TextStyle style{.fontSize = 30, .alignment = Alignment::UpperLeft};
  const Rect box{0, 0, 200, 300};
  const auto first = placed(LayOutText(text, style, box));
  EXPECT_EQ(placed(LayOutText(text, style, box)), first);

  const auto with = [&](auto change) {
    TextStyle changed = style;
    Rect changedBox = box;
    change(changed, changedBox);
    return std::pair(changed, changedBox);
  };
  // Each entry changes one thing, except for the shrinking one: at a height of 300 the text has
  // room and shrinkToFit alone would show no difference, so its box is lowered to 40 as well.
  const std::pair<TextStyle, Rect> others[] = {
      with([](TextStyle& s, Rect&) { s.fontSize = 24; }),
      with([](TextStyle& s, Rect&) { s.bold = true; }),
      with([](TextStyle& s, Rect&) { s.italic = true; }),
      with([](TextStyle& s, Rect&) { s.alignment = Alignment::LowerRight; }),
      with([](TextStyle& s, Rect&) { s.lineSpacing = 2; }),
      with([](TextStyle& s, Rect&) { s.wrap = false; }),
      with([](TextStyle& s, Rect& b) {
        s.shrinkToFit = true;
        b.height = 40;
      }),
      with([](TextStyle& s, Rect&) { s.richText = false; }),
      with([](TextStyle&, Rect& b) { b.x = 5; }),
      with([](TextStyle&, Rect& b) { b.y = 5; }),
      with([](TextStyle&, Rect& b) { b.width = 120; }),
      with([](TextStyle&, Rect& b) { b.height = 200; }),
  };
  for (size_t i = 0; i < std::size(others); ++i) {
    const auto& [otherStyle, otherBox] = others[i];
    EXPECT_NE(placed(LayOutText(text, otherStyle, otherBox)), first) << i;
  }
  EXPECT_NE(placed(LayOutText(text + ".", style, box)), first);
}

TEST(Unicode, KnowsLettersCaseAndDictionaryOrder) {
  EXPECT_TRUE(std::ranges::all_of(std::u32string(U"aé가猫7"), Unicode::IsLetterOrDigit));
  EXPECT_TRUE(std::ranges::none_of(std::u32string(U" _!😀"), Unicode::IsLetterOrDigit));
  EXPECT_EQ(Unicode::ToUpper("élan"), "ÉLAN");
  EXPECT_EQ(Unicode::ToLower("NIÑO"), "niño");
  std::vector<std::string> names{"carl", "Zoe", "Émile", "Ben", "anna"};
  // Comparing bytes would give Ben, Zoe, anna, carl, Émile, with capitals first and the accented
  // letter last.
  std::ranges::sort(names, [](auto& a, auto& b) { return Unicode::Compare(a, b, "en") < 0; });
  EXPECT_THAT(names, ElementsAre("anna", "Ben", "carl", "Émile", "Zoe"));
}

}  // namespace
}  // namespace tesslo
