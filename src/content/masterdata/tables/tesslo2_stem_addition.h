/// The exercises of the log-bridge addition game.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo2_stem_addition, Tesslo2StemAddition,
  (tesslo2_stem_addition_mid, Int, Tesslo2StemAdditionMid),
  (version, Int, Version),
  (type, Text, Type),
  (intro_text, Text, IntroText),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (number_audio, TextList, NumberAudio),
  (math_audio, TextList, MathAudio),
  (wuzz_walk_audio1, Text, WuzzWalkAudio1),
  (wuzz_walk_audio2, Text, WuzzWalkAudio2),
  (bgm, Text, Bgm),
  (correct_answer_audio, Text, CorrectAnswerAudio),
  (wrong_answer_audio, Text, WrongAnswerAudio),
  (wuzz_end_laughter, Text, WuzzEndLaughter),
  (random_range, IntList, RandomRange),
  (close_sentence, TextList, CloseSentence),
  (close_sentence_audio, TextList, CloseSentenceAudio));
// clang-format on

}  // namespace tesslo
