/// Which colours a text block's characters take while the narrator lights one word at a time, and
/// which of the authors' word events are due. At most one word is lit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "books/page_words.h"
#include "books/text_color_regions.h"
#include "engine/core/describe.h"

namespace tesslo {

/// An author's colours for one word: the regular pair while it is not lit, the highlight pair
/// while it is, each only when its flag is set.
struct WordColor {
  int wordIndex = 0;
  bool overrideRegularColors = false;
  bool overrideHighlightColors = false;
  Color textColor;
  Color outlineColor;
  Color highlightTextColor;
  Color highlightOutlineColor;
  TESSLO_DESCRIBE(WordColor, (), wordIndex, overrideRegularColors, overrideHighlightColors,
                  textColor, outlineColor, highlightTextColor, highlightOutlineColor)
};

struct HighlightColors {
  Color text{0.1451f, 0.1372f, 0.4823f, 1};
  Color outline = Color::White();
};

class WordHighlighter {
 public:
  /// A colour for a word that is not there is left out, with a line in `problems`.
  WordHighlighter(std::vector<PageWord> words, std::vector<WordColor> wordColors,
                  HighlightColors highlight, std::vector<std::string>* problems = nullptr);

  struct Change {
    /// For the text's effect, sorted by start.
    std::vector<ColorRegion> regions;
    /// The word whose end event runs, then the one whose begin event runs.
    std::optional<int> ended;
    std::optional<int> begun;
  };
  /// Lights one word, or none for an index outside the words. Nothing when that word is lit
  /// already, unless `forced`.
  std::optional<Change> Highlight(int wordIndex, bool forced = false);
  std::optional<Change> Clear() { return Highlight(-1); }

  /// -1 when none.
  int LitWord() const { return lit_; }
  const std::vector<PageWord>& Words() const { return words_; }
  const std::vector<ColorRegion>& DefaultRegions() const { return defaultRegions_; }

 private:
  bool IsWord(int index) const { return index >= 0 && index < static_cast<int>(words_.size()); }

  std::vector<PageWord> words_;
  std::vector<WordColor> wordColors_;
  HighlightColors highlight_;
  std::vector<ColorRegion> defaultRegions_;
  int lit_ = -1;
};

}  // namespace tesslo
