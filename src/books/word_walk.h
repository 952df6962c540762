/// How the narrator lights the words of a sentence as its recording plays. Word i is lit while its
/// start <= t < its end, t being the time since the sentence started; words light strictly in
/// order, a gap between two shows none, and a word whose time passed within one frame is lit and
/// cleared in that frame, so that both of its events run.
#pragma once

#include <span>
#include <vector>

namespace tesslo {

/// Seconds from the start of the sentence's recording.
struct WordTime {
  float startTime = 0;
  float endTime = 0;
};

class WordWalk {
 public:
  /// A new sentence starts at its first word.
  void Restart();
  /// Reading one word alone walks nothing.
  void Stop();

  /// The highlight calls of one frame, in order: a word's index, or -1 to clear.
  std::vector<int> Step(std::span<const WordTime> words, float sentenceTime);

  /// -1 when no word is walked.
  int CurrentWord() const { return current_; }

 private:
  int current_ = -1;
  int lastHighlight_ = -1;
};

}  // namespace tesslo
