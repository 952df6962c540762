/*
 * Keeps the authors' regular colours as sorted regions and, for each change of the lit word,
 * copies them, paints the new word over the copy and reports whose events are due. The stored
 * regions never change after construction.
 */
#include "books/word_highlighter.h"

#include <fmt/format.h>

#include <algorithm>

namespace tesslo {

WordHighlighter::WordHighlighter(std::vector<PageWord> words, std::vector<WordColor> wordColors,
                                 HighlightColors highlight, std::vector<std::string>* problems)
    : words_(std::move(words)), wordColors_(std::move(wordColors)), highlight_(highlight) {
  for (size_t i = 0; i < wordColors_.size(); ++i) {
    const WordColor& color = wordColors_[i];
    if (!IsWord(color.wordIndex)) {
      if (problems) {
        // The size is cast before subtracting, so an empty text gives -1 and not a wrapped
        // unsigned number; 5 words give 0-4.
        problems->push_back(fmt::format(
            "Word color at index {} was referring to a word outside of the region: {} (0-{})", i,
            color.wordIndex, static_cast<int>(words_.size()) - 1));
      }
    } else if (color.overrideRegularColors) {
      const PageWord& word = words_[color.wordIndex];
      defaultRegions_.emplace_back(word.startIndex, word.endIndex, color.textColor,
                                   color.outlineColor);
    }
  }
  SortByStart(defaultRegions_);
}

std::optional<WordHighlighter::Change> WordHighlighter::Highlight(int wordIndex, bool forced) {
  if (!IsWord(wordIndex)) wordIndex = -1;
  if (!forced && wordIndex == lit_) return std::nullopt;
  Change change{defaultRegions_, std::nullopt, std::nullopt};
  if (wordIndex >= 0) {
    HighlightColors colors = highlight_;
    for (const WordColor& color : wordColors_) {
      if (color.wordIndex == wordIndex && color.overrideHighlightColors) {
        colors = {color.highlightTextColor, color.highlightOutlineColor};
      }
    }
    const PageWord& word = words_[wordIndex];
    // A word with regular colours already has a region at its start, which is repainted, as a
    // second one there would overlap it and be left out.
    const auto own = std::ranges::find(change.regions, word.startIndex, &ColorRegion::startIndex);
    if (own != change.regions.end()) {
      own->textColor = colors.text;
      own->outlineColor = colors.outline;
    } else {
      change.regions.emplace_back(word.startIndex, word.endIndex, colors.text, colors.outline);
      SortByStart(change.regions);
    }
    change.begun = wordIndex;
  }
  // From word 1 to word 2, ended is 1 and begun is 2; a forced call for the lit word 2 begins it
  // again without ending it.
  if (lit_ >= 0 && lit_ != wordIndex) change.ended = lit_;
  lit_ = wordIndex;
  return change;
}

}  // namespace tesslo
