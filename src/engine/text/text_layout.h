/// Where the characters of a text go within a box, in the box's own units with y up. A layout does
/// not depend on the screen, so lines break alike at every resolution.
#pragma once

#include <vector>

#include "engine/core/alignment.h"
#include "engine/text/fonts.h"

namespace tesslo {

struct TextStyle {
  float fontSize = 26;
  bool bold = false;
  bool italic = false;
  Alignment alignment = Alignment::MiddleCenter;
  /// Times the usual distance between lines, which is 1.25 font sizes.
  float lineSpacing = 1;
  /// Breaks lines between words, and within a word that is wider than the box.
  bool wrap = true;
  /// Takes the largest size from `minFontSize` to `fontSize` at which the text fits.
  bool shrinkToFit = false;
  float minFontSize = 12;
  /// Reads the tags of markup.h.
  bool richText = true;

  bool operator==(const TextStyle&) const = default;
  TESSLO_DESCRIBE(TextStyle, (), fontSize, bold, italic, alignment, lineSpacing, wrap, shrinkToFit,
                  minFontSize, richText)
};

struct TextLayout {
  struct Character {
    /// Of its left edge.
    float x = 0;
    float advance = 0;
    int line = 0;
  };
  struct Line {
    int firstCharacter = 0;
    float top = 0;
    float height = 0;
    float left = 0;
    float width = 0;
  };
  struct Glyph {
    FontFace face{};
    uint32_t id = 0;
    float size = 0;
    /// On the baseline.
    Vec2 origin{0};
    /// From a tag.
    std::optional<Color> color;
    int character = 0;
  };

  /// One for each code point of the text. Those of tags have no width.
  std::vector<Character> characters;
  /// At least one.
  std::vector<Line> lines;
  /// One for each visible character, in order: white space and tags have none.
  std::vector<Glyph> glyphs;
  /// What the lines take up.
  Vec2 size{0};
  /// After shrinking.
  float fontSize = 0;
};

TextLayout LayOutText(std::string_view text, const TextStyle& style, const Rect& box);

}  // namespace tesslo
