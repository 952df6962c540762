/// The exercises of the fruit-stall game.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo2_stem_countsort, Tesslo2StemCountsort,
  (tesslo2_stem_countsort_mid, Int, Tesslo2StemCountsortMid),
  (version, Int, Version),
  (fruit_sum, Int, FruitSum),
  (cart_number, Int, CartNumber),
  (fruit_number, IntList, FruitNumber),
  (keyword_audio, TextList, KeywordAudio),
  (effect_audio, TextList, EffectAudio),
  (background_music, TextList, BackgroundMusic),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));
// clang-format on

}  // namespace tesslo
