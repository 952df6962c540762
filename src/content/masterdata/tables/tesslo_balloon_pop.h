/// The exercises of balloon pop and the numbers review.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo_balloon_pop, TessloBalloonPop,
  (tesslo_balloon_pop_mid, Int, TessloBalloonPopMid),
  (version, Int, Version),
  (scene_name, Text, SceneName),
  (bgm, Text, Bgm),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (start_signal_audio, Text, StartSignalAudio),
  (total_questions, Int, TotalQuestions),
  (keywords, TextList, Keywords),
  (dummy_keywords, TextList, DummyKeywords),
  (pop_number_letter, TextList, PopNumberLetter),
  (number_letter, TextList, NumberLetter),
  (correct_answer_audio, TextList, CorrectAnswerAudio),
  (wrong_answer_audio, TextList, WrongAnswerAudio),
  (close_sentence, TextList, CloseSentence),
  (close_sentence_audio, TextList, CloseSentenceAudio));
// clang-format on

}  // namespace tesslo
