/*
 * Turns the sentence time of a frame into highlight calls, remembering between frames which word
 * comes next.
 */
#include "books/word_walk.h"

namespace tesslo {

void WordWalk::Restart() {
  current_ = 0;
  lastHighlight_ = -1;
}

void WordWalk::Stop() {
  current_ = -1;
  lastHighlight_ = -1;
}

std::vector<int> WordWalk::Step(std::span<const WordTime> words, float sentenceTime) {
  std::vector<int> calls;
  if (current_ < 0) return calls;
  while (static_cast<size_t>(current_) < words.size()) {
    const WordTime& word = words[current_];
    if (sentenceTime < word.startTime) break;
    // Later frames inside one word add no call; words at 0-0.5 and 0.7-1 with a first step at 1.2
    // give 0, -1, 1, -1.
    if (current_ != lastHighlight_) {
      lastHighlight_ = current_;
      calls.push_back(current_);
    }
    if (sentenceTime < word.endTime) break;
    calls.push_back(-1);
    ++current_;
  }
  return calls;
}

}  // namespace tesslo
