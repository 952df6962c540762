/// The exercises of the tracing game.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo_trace, TessloTrace,
  (tesslo_trace_mid, Int, TessloTraceMid),
  (version, Int, Version),
  (tesslo_trace_object_audio, Text, TessloTraceObjectAudio),
  (resource_path, TextList, ResourcePath),
  (paint_color, TextList, PaintColor),
  (additional_words, TextList, AdditionalWords),
  (additional_words_resource_path, TextList, AdditionalWordsResourcePath),
  (additional_words_audio, TextList, AdditionalWordsAudio),
  (word_card_color, TextList, WordCardColor),
  (word_text_image, Text, WordTextImage),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (close_sentence, TextList, CloseSentence),
  (close_sentence_audio, TextList, CloseSentenceAudio),
  (sound_bg, Text, SoundBg),
  (sound_effect, TextList, SoundEffect));
// clang-format on

}  // namespace tesslo
