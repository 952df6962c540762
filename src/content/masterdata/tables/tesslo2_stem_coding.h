/// The exercises of the block-programming and start-to-end drag games.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo2_stem_coding, Tesslo2StemCoding,
  (tesslo2_stem_coding_mid, Int, Tesslo2StemCodingMid),
  (version, Int, Version),
  (intro_sentence, Text, IntroSentence),
  (repeat_time, Int, RepeatTime),
  (scene_name, Text, SceneName),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (sound_resource, TextList, SoundResource),
  (close_sentence, TextList, CloseSentence),
  (close_sentence_audio, TextList, CloseSentenceAudio),
  (sound_bg, Text, SoundBg));
// clang-format on

}  // namespace tesslo
