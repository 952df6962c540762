/// The exercises of the construction puzzle.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(common_construction, CommonConstruction,
  (common_construction_mid, Int, CommonConstructionMid),
  (version, Int, Version),
  (type, Text, Type),
  (keyword_Image, TextList, KeywordImage),
  (keyword_bg, TextList, KeywordBg),
  (keyword3dOBJ, TextList, Keyword3dOBJ),
  (keywordText, TextList, KeywordText),
  (keywordAudio, TextList, KeywordAudio),
  (effect_audio, TextList, EffectAudio),
  (BackgroundMusic, Text, BackgroundMusic),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));
// clang-format on

}  // namespace tesslo
