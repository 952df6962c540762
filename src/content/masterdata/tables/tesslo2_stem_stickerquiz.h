/// The exercises of the sticker quiz.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo2_stem_stickerquiz, Tesslo2StemStickerquiz,
  (tesslo2_stem_stickerquiz_mid, Int, Tesslo2StemStickerquizMid),
  (version, Int, Version),
  (bg_image, Text, BgImage),
  (keywords, TextList, Keywords),
  (wrong_answer, TextList, WrongAnswer),
  (text_img, TextList, TextImg),
  (background_audio, Text, BackgroundAudio),
  (quiz_audio, TextList, QuizAudio),
  (keyword_audio, TextList, KeywordAudio),
  (bg_audio, Text, BgAudio),
  (effect_audio, TextList, EffectAudio),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));
// clang-format on

}  // namespace tesslo
