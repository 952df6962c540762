/// The exercises of the sorting jar and sorting animal games.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo2_sort, Tesslo2Sort,
  (tesslo2_sort_mid, Int, Tesslo2SortMid),
  (version, Int, Version),
  (sort_type, Text, SortType),
  (sort_category, TextList, SortCategory),
  (sort_object, TextList, SortObject),
  (sort_bg_img, TextList, SortBgImg),
  (sound_down_up, TextList, SoundDownUp),
  (local_value, TextList, LocalValue),
  (sound_allert, Text, SoundAllert),
  (sound_BG, Text, SoundBG),
  (sound_worng, Text, SoundWorng),
  (sound_good, Text, SoundGood),
  (sound_start, Text, SoundStart),
  (sound_counting, TextList, SoundCounting),
  (sound_counting_text, TextList, SoundCountingText),
  (sound_keyword_single, TextList, SoundKeywordSingle),
  (sound_keyword_single_text, TextList, SoundKeywordSingleText),
  (sound_keyword_plural, TextList, SoundKeywordPlural),
  (sound_keyword_plural_text, TextList, SoundKeywordPluralText),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));
// clang-format on

}  // namespace tesslo
