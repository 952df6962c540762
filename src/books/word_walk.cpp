#include "books/word_walk.h"

namespace tesslo {

std::optional<int> WordAt(std::span<const WordTime> words, float t) {
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].startTime <= t && t < words[i].endTime) return static_cast<int>(i);
  }
  return std::nullopt;
}

bool HasWordTime(std::span<const WordTime> words, int wordIndex) {
  return wordIndex >= 0 && static_cast<size_t>(wordIndex) < words.size();
}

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
