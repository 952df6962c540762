/// Speech from sentences.
#pragma once

#include "content/bundles/word_times.h"
#include "tools/pack/common/built_asset.h"
#include "tools/pack/common/cache.h"

namespace tesslo {

struct Utterance {
  /// `say` is the sentence, and `settings` a map that may hold `voice` and `pace`.
  static Utterance Read(const SourceNode& say, const SourceNode& settings);

  /// Plain ASCII.
  std::string sentence;
  /// Above the voice as it comes.
  double semitones = 0;
  /// 1 is as an adult talks to an adult.
  double pace = 1;
};

struct Recording {
  /// Ogg Vorbis, levelled and trimmed.
  std::string sound;
  std::vector<WordTimes::Word> words;
};

/// One for each utterance, in order.
std::vector<Recording> RecordSpeech(std::span<const Utterance> utterances, Cache& cache);

}  // namespace tesslo
