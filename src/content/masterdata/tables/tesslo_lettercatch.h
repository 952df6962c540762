/// The exercises of letter catch. They are loaded, though no game here reads them.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo_lettercatch, TessloLettercatch,
  (tesslo_lettercatch_mid, Int, TessloLettercatchMid),
  (version, Int, Version),
  (Letter, TextList, Letter),
  (LetterQuiz, TextList, LetterQuiz),
  (Quiz, Int, Quiz),
  (LetterAudio, TextList, LetterAudio),
  (QuizAudio, TextList, QuizAudio),
  (Bg_Audio, Text, BgAudio),
  (Effect_audio, TextList, EffectAudio),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));
// clang-format on

}  // namespace tesslo
