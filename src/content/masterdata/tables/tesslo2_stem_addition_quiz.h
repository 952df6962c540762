/// The exercises of the addition cake activity and quiz.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo2_stem_addition_quiz, Tesslo2StemAdditionQuiz,
  (tesslo2_stem_addition_quiz_mid, Int, Tesslo2StemAdditionQuizMid),
  (version, Int, Version),
  (bgm, Text, Bgm),
  (keyword_DC, TextList, KeywordDC),
  (type, Text, Type),
  (number_answer, IntList, NumberAnswer),
  (cupcake_color, TextList, CupcakeColor),
  (number_sound, TextList, NumberSound),
  (math_audio, TextList, MathAudio),
  (sound_effect, TextList, SoundEffect),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));
// clang-format on

}  // namespace tesslo
