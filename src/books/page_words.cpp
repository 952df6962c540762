/*
 * Cuts marked-up text into words and measures where each lies. SplitWords first numbers the
 * visible characters, then walks the text once, feeding a WordCollector that closes a word at
 * blanks and at tags; WordArea turns each closed word into a rectangle. Two numberings run side by
 * side: positions count the code points of the text with its tags, visible indices only what is
 * drawn. The remaining functions classify characters and prepare or count plain text.
 */
#include "books/page_words.h"

#include <algorithm>

namespace tesslo {
namespace {

constexpr char32_t kFirstHangulSyllable = U'\uAC00';
constexpr char32_t kLastHangulSyllable = U'\uD7A3';

/// Whether a run of tags leaves a span open: its last tag is no closing one.
bool OpensSpan(std::u32string_view tags) {
  // Only the last tag of the run matters: "</b><i>" opens a span, "<i></b>" does not.
  const size_t last = tags.rfind(U'<');
  return last != tags.npos && (last + 1 >= tags.size() || tags[last + 1] != U'/');
}

// Gathers one word at a time between calls of Flush. It refers to the caller's index and boxes
// without copying them, so both must outlive it.
class WordCollector {
 public:
  WordCollector(std::span<const int> visibleIndex, const CharacterBoxes& boxes)
      : visibleIndex_(visibleIndex), boxes_(boxes) {}

  /// In a span every visible character counts, outside one only those of words.
  void Take(int position, char32_t code, bool inSpan) {
    const bool isVisible = visibleIndex_[position] >= 0;
    // A skipped character does not end the word. In "(Hi)" the brackets leave first_ on H and
    // last_ on i, while the comma in "a,b" ends up inside a single word.
    if (!isVisible || (!inSpan && !IsWordCharacter(code))) return;
    if (first_ < 0) first_ = position;
    last_ = position;
    hasWordCharacter_ = hasWordCharacter_ || IsWordCharacter(code);
  }

  void Flush() {
    // A span of punctuation alone has set first_ but is dropped here. With nothing gathered the
    // call does no harm, so it may be repeated.
    if (hasWordCharacter_) {
      words_.push_back({visibleIndex_[first_], visibleIndex_[last_], first_, last_,
                        WordArea(boxes_, first_, last_)});
    }
    first_ = -1;
    last_ = -1;
    hasWordCharacter_ = false;
  }

  std::vector<PageWord> Words() && { return std::move(words_); }

 private:
  std::span<const int> visibleIndex_;
  const CharacterBoxes& boxes_;
  std::vector<PageWord> words_;
  int first_ = -1;
  int last_ = -1;
  bool hasWordCharacter_ = false;
};

}  // namespace

std::u32string SplitCharactersFor(std::u32string_view extra) {
  std::u32string characters(kDefaultSplitCharacters);
  for (const char32_t code : extra) {
    // The search runs over the growing result, so a character repeated within the extra ones is
    // added once.
    if (characters.find(code) == characters.npos) characters += code;
  }
  return characters;
}

std::u32string NormaliseNarratorText(std::u32string_view text) {
  std::u32string normal;
  for (const char32_t code : text) {
    if (code == U'\n') {
      while (!normal.empty() && normal.back() == U' ') normal.pop_back();
    }
    // A carriage return joins the spaces that a following line feed strips, so "a \r\nb" becomes
    // "a\nb".
    normal += code == U'\r' ? U' ' : code;
  }
  while (!normal.empty() && normal.back() == U' ') normal.pop_back();
  return normal;
}

int WordCount(std::u32string_view text) {
  int count = 0;
  bool inWord = false;
  for (const char32_t code : text) {
    const bool splits =
        code == U' ' || kDefaultSplitCharacters.find(code) != kDefaultSplitCharacters.npos;
    // Counts where words start, so a run of split characters adds nothing: "Hi, you!" gives 2. Any
    // other character makes a word, so "a ; b" gives 3 here, where SplitWords finds 2.
    if (!splits && !inWord) ++count;
    inWord = !splits;
  }
  return count;
}

bool IsWordCharacter(char32_t code) {
  const bool isAsciiLetterOrDigit = (code >= U'a' && code <= U'z') ||
                                    (code >= U'A' && code <= U'Z') ||
                                    (code >= U'0' && code <= U'9');
  const bool isHangul = code >= kFirstHangulSyllable && code <= kLastHangulSyllable;
  return isAsciiLetterOrDigit || isHangul ||
         std::u32string_view(U"|^'\u2019-").find(code) != std::u32string_view::npos;
}

bool IsBlank(char32_t code) {
  // The Unicode white space, which the text renderer draws nothing for.
  return (code >= U'\t' && code <= U'\r') || code == U' ' || code == U'\u0085' ||
         code == U'\u00A0' || code == U'\u1680' || (code >= U'\u2000' && code <= U'\u200A') ||
         code == U'\u2028' || code == U'\u2029' || code == U'\u202F' || code == U'\u205F' ||
         code == U'\u3000';
}

bool IsDrawn(char32_t code) {
  const bool isControl = code < U' ' || (code >= U'\u007F' && code <= U'\u009F');
  const bool isZeroWidth =
      (code >= U'\u200B' && code <= U'\u200D') || code == U'\u2060' || code == U'\uFEFF';
  return !IsBlank(code) && !isControl && !isZeroWidth;
}

std::u32string PageWord::WordText(std::u32string_view text) const {
  // The start index counts visible characters, so a text that still has its blanks or tags yields
  // a shifted piece. A length past the end is cut by substr.
  if (startIndex < 0 || static_cast<size_t>(startIndex) >= text.size()) return {};
  return std::u32string(text.substr(startIndex, Length()));
}

// In "<b>Hi</b> you", with the tags left out of `shown`, "Hi" gets visible indices 0 to 1 and
// positions 3 to 4, and "you" gets 2 to 4 and 10 to 12.
std::vector<PageWord> SplitWords(std::u32string_view text, std::span<const int> shown,
                                 const CharacterBoxes& boxes,
                                 std::optional<std::span<const int>> drawn) {
  const int size = static_cast<int>(text.size());
  const auto marks = [&](std::span<const int> positions) {
    std::vector<bool> marked(text.size(), false);
    for (const int position : positions) {
      if (position >= 0 && position < size) marked[position] = true;
    }
    return marked;
  };
  const std::vector<bool> isShown = marks(shown);
  const std::vector<bool> hasQuad = drawn ? marks(*drawn) : std::vector<bool>();
  std::vector<int> visibleIndex(text.size(), -1);
  for (int position = 0, visible = 0; position < size; ++position) {
    // An empty `drawn` differs from none: it makes every character invisible, so no words come
    // out.
    const bool isDrawn = drawn ? hasQuad[position] : IsDrawn(text[position]);
    if (isShown[position] && isDrawn) visibleIndex[position] = visible++;
  }

  WordCollector words(visibleIndex, boxes);
  bool inSpan = false;
  for (int position = 0; position < size; ++position) {
    if (!isShown[position]) {
      const int tagsStart = position;
      while (position + 1 < size && !isShown[position + 1]) ++position;
      // The word before the tags is closed before inSpan changes, so a tag in the middle of a word
      // splits it in two.
      words.Flush();
      inSpan = OpensSpan(text.substr(tagsStart, position - tagsStart + 1));
    } else if (!inSpan && IsBlank(text[position])) {
      words.Flush();
    } else {
      words.Take(position, text[position], inSpan);
    }
  }
  words.Flush();
  return std::move(words).Words();
}

Rect WordArea(const CharacterBoxes& boxes, int firstCharacter, int lastCharacter) {
  const int count = static_cast<int>(boxes.characters.size());
  if (firstCharacter < 0 || firstCharacter >= count) return {};
  float width = 0;
  for (int i = firstCharacter; i <= std::min(lastCharacter, count - 1); ++i) {
    width += boxes.characters[i].advance;
  }
  CharacterBoxes::Line onLine;
  for (const CharacterBoxes::Line& line : boxes.lines) {
    // The last line that starts at or before the character wins, which relies on the lines being
    // in ascending order.
    if (line.firstCharacter <= firstCharacter) onLine = line;
  }
  // With y up, the lower edge is the top less the height: top 10 and height 4 give 6.
  return {boxes.characters[firstCharacter].x, onLine.top - onLine.height, width, onLine.height};
}

}  // namespace tesslo
