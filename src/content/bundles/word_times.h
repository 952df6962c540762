/// When each word of a spoken sentence is heard. It has the same resource path as the recording.
#pragma once

#include "engine/assets/asset.h"
#include "engine/core/describe.h"

namespace tesslo {

class WordTimes : public Asset {
 public:
  static constexpr std::string_view kAssetType = "WordTimes";

  struct Word {
    /// As written, with its punctuation.
    std::string text;
    /// Seconds from the start of the recording.
    float start = 0;
    float end = 0;
    TESSLO_DESCRIBE(Word, (), text, start, end)
  };

  /// One for each piece of the sentence between blanks.
  std::vector<Word> words;
  TESSLO_DESCRIBE(WordTimes, (), words)
};

}  // namespace tesslo
