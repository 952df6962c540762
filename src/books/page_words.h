/// The words of a narrated text block, as the highlight needs them: which visible characters of
/// the text's mesh each covers, and where it lies. A visible character is one that the mesh draws:
/// white space and markup tags have none. A span inside a pair of tags is one word, whatever it
/// holds; elsewhere a word is a piece between blanks that holds a letter or digit, from its first
/// to its last, so punctuation that stands apart or around a word is no part of it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace tesslo {

/// Space, '"', '?', '!', ',', '.', carriage return, line feed, tab, vertical tab.
inline constexpr std::u32string_view kDefaultSplitCharacters = U" \"?!,.\r\n\t\v";

/// The defaults, then those of `extra` that are not among them yet, in order.
std::u32string SplitCharactersFor(std::u32string_view extra);

/// Without trailing spaces or spaces before a line break, and with carriage returns as spaces.
std::u32string NormaliseNarratorText(std::u32string_view text);

/// The pieces left once each default split character is a space.
int WordCount(std::u32string_view text);

/// Letters and digits of ASCII, Hangul syllables, and | ^ ' ’ -: what a spoken word is made of.
bool IsWordCharacter(char32_t code);
bool IsBlank(char32_t code);
/// Whether the text's mesh has a quad for it: not for white space, control characters or the
/// joiners of zero width.
bool IsDrawn(char32_t code);

/// Where the text's characters lie, one entry for each code point of the text, tags included.
struct CharacterBoxes {
  struct Character {
    /// Of its left edge, and its width.
    float x = 0;
    float advance = 0;
  };
  struct Line {
    int firstCharacter = 0;
    float top = 0;
    float height = 0;
  };
  std::vector<Character> characters;
  std::vector<Line> lines;
};

struct PageWord {
  /// Visible characters, both ends included.
  int startIndex = 0;
  int endIndex = 0;
  /// Code points of the text, both ends included.
  int firstCharacter = 0;
  int lastCharacter = 0;
  /// In the text's own space, y up.
  Rect area;

  int Length() const { return endIndex - startIndex + 1; }
  /// That many characters of `text` from the start index.
  std::u32string WordText(std::u32string_view text) const;
  bool operator==(const PageWord&) const = default;
};

/// The words of `text`. `shown` lists, in order, the code points that are no part of a tag, as
/// the text renderer reads the markup; `drawn` those that have a quad in the mesh, as its layout
/// names them. Without `drawn`, every shown character that IsDrawn counts.
std::vector<PageWord> SplitWords(std::u32string_view text, std::span<const int> shown,
                                 const CharacterBoxes& boxes = {},
                                 std::optional<std::span<const int>> drawn = std::nullopt);

/// From the first to the last character, on the line of the first.
Rect WordArea(const CharacterBoxes& boxes, int firstCharacter, int lastCharacter);

}  // namespace tesslo
