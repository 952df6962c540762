/// The exercises of the scene picture game.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo2_stem_scene, Tesslo2StemScene,
  (tesslo2_stem_scene_mid, Int, Tesslo2StemSceneMid),
  (version, Int, Version),
  (bg_image, Text, BgImage),
  (image, TextList, Image),
  (outlineimage, TextList, Outlineimage),
  (resultText, TextList, ResultText),
  (resultAudio, TextList, ResultAudio),
  (bg_audio, Text, BgAudio),
  (effect_audio, TextList, EffectAudio),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));
// clang-format on

}  // namespace tesslo
