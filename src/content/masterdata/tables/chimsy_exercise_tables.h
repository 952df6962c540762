/// The exercises of the Chimsy apps. They share the database and are never loaded here.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(chimsy_card_memory, ChimsyCardMemory,
  (chimsy_card_memory_mid, Int, ChimsyCardMemoryMid),
  (version, Int, Version),
  (card_memory_sets, Int, CardMemorySets),
  (sound_BG, Text, SoundBG),
  (card_memory_keyword, TextList, CardMemoryKeyword),
  (card_memory_img, TextList, CardMemoryImg),
  (sound_allert, Text, SoundAllert),
  (sound_correct, Text, SoundCorrect),
  (sound_wrong, Text, SoundWrong),
  (card_memory_keyword_audio, TextList, CardMemoryKeywordAudio),
  (sound_effect, TextList, SoundEffect),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// The music column ends in capitals, sound_BG, while chimsy_tracing has sound_bg. Both become
// different properties too, SoundBG and SoundBg, so neither name can be reused across the two
// tables.
TESSLO_MASTER_TABLE(chimsy_coloring, ChimsyColoring,
  (chimsy_coloring_mid, Int, ChimsyColoringMid),
  (version, Int, Version),
  (sound_BG, Text, SoundBG),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// The intro is a list here but its audio is a single Text, so several sentences share one audio
// value; in chimsy_coloring both are single. Likewise crayon_sound is one text and crayon_audio a
// list, so the two similar names differ in kind.
TESSLO_MASTER_TABLE(chimsy_drawing, ChimsyDrawing,
  (chimsy_drawing_mid, Int, ChimsyDrawingMid),
  (version, Int, Version),
  (drawing_bg, TextList, DrawingBg),
  (sound_BG, Text, SoundBG),
  (apodance_sound, Text, ApodanceSound),
  (allclear_sound, Text, AllclearSound),
  (eraser_sound, Text, EraserSound),
  (crayon_sound, Text, CrayonSound),
  (crayon_audio, TextList, CrayonAudio),
  (check_sound, Text, CheckSound),
  (intro_sentence, TextList, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// Image, text and audio of the keywords are three lists, each held in its own column. With
// "cat;dog" in one and "cat" in another, index 1 exists only in the first, so a shared index needs
// a check against every list it is used on.
TESSLO_MASTER_TABLE(chimsy_flashcard, ChimsyFlashcard,
  (chimsy_flashcard_mid, Int, ChimsyFlashcardMid),
  (version, Int, Version),
  (keywordImage, TextList, KeywordImage),
  (keywordText, TextList, KeywordText),
  (keywordAudio, TextList, KeywordAudio),
  (effect_sound, TextList, EffectSound),
  (bg_sound, Text, BgSound),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// The columns name and color are lists in spite of their singular names: "red;green" gives two
// colors. Code that expects a string from a column called name, as in the books table, doesn't fit
// this one.
TESSLO_MASTER_TABLE(chimsy_play, ChimsyPlay,
  (chimsy_play_mid, Int, ChimsyPlayMid),
  (version, Int, Version),
  (sound_bgm, Text, SoundBgm),
  (keyword_DC, TextList, KeywordDC),
  (name, TextList, Name),
  (image_keyword, TextList, ImageKeyword),
  (color, TextList, Color),
  (sound_keyword, TextList, SoundKeyword),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// Has a card_memory_keyword_audio column, as chimsy_card_memory does. FindColumn searches only the
// columns of its own table, so the repeated name causes no clash. The sound_correct and
// sound_correct_train columns are separate values, and neither stands in for the other when it is
// empty.
TESSLO_MASTER_TABLE(chimsy_quiz, ChimsyQuiz,
  (chimsy_quiz_mid, Int, ChimsyQuizMid),
  (version, Int, Version),
  (sound_BG, Text, SoundBG),
  (quiz_keyword, TextList, QuizKeyword),
  (forexample_img, TextList, ForexampleImg),
  (quiz_keyword_another, TextList, QuizKeywordAnother),
  (sound_allert, Text, SoundAllert),
  (sound_correct, Text, SoundCorrect),
  (sound_correct_train, Text, SoundCorrectTrain),
  (sound_wrong, Text, SoundWrong),
  (card_memory_keyword_audio, TextList, CardMemoryKeywordAudio),
  (sound_train, Text, SoundTrain),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// Has the columns of chimsy_flashcard plus keyword_generation_limit. That one is a TextList and
// not an IntList, so "2;3" arrives as the strings "2" and "3", and a reader that counts with them
// has to convert each entry.
TESSLO_MASTER_TABLE(chimsy_quiztime, ChimsyQuiztime,
  (chimsy_quiztime_mid, Int, ChimsyQuiztimeMid),
  (version, Int, Version),
  (keywordImage, TextList, KeywordImage),
  (keywordText, TextList, KeywordText),
  (keywordAudio, TextList, KeywordAudio),
  (effect_sound, TextList, EffectSound),
  (keyword_generation_limit, TextList, KeywordGenerationLimit),
  (bg_sound, Text, BgSound),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// Shares sound_bgm, keyword_DC and sound_keyword with chimsy_play, and adds a list of paths. The
// column keyword_path_DC becomes the property KeywordPathDC: underscores go, but the capitals of
// DC stay.
TESSLO_MASTER_TABLE(chimsy_shadow_matching, ChimsyShadowMatching,
  (chimsy_shadow_matching_mid, Int, ChimsyShadowMatchingMid),
  (version, Int, Version),
  (sound_bgm, Text, SoundBgm),
  (keyword_DC, TextList, KeywordDC),
  (keyword_path_DC, TextList, KeywordPathDC),
  (sound_keyword, TextList, SoundKeyword),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// The column is keyword_Image here and keywordImage in chimsy_flashcard, yet the property is
// KeywordImage in both. Code that uses the property can treat the rows alike, while code that
// looks columns up by name needs both spellings. The same care applies to effect_audio, which is
// effect_sound in the flashcards.
TESSLO_MASTER_TABLE(chimsy_sticker, ChimsySticker,
  (chimsy_sticker_mid, Int, ChimsyStickerMid),
  (version, Int, Version),
  (keyword, TextList, Keyword),
  (keyword_Image_thumbnail, TextList, KeywordImageThumbnail),
  (keyword_Image, TextList, KeywordImage),
  (BG_Image, Text, BGImage),
  (keywordAudio, TextList, KeywordAudio),
  (effect_audio, TextList, EffectAudio),
  (tesslo_bgm_10, Text, TessloBgm10),
  (intro_sentence, Text, IntroSentence),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// Its closing lines are close_sentence and close_sentence_audio, where the other tables here say
// outro. The intro audio also comes before the intro sentence, the reverse of those tables, so
// code that tells the two apart by position would swap them. Both are Text, and their kinds would
// not reveal the mistake.
TESSLO_MASTER_TABLE(chimsy_tracing, ChimsyTracing,
  (chimsy_tracing_mid, Int, ChimsyTracingMid),
  (version, Int, Version),
  (intro_sentence_audio, Text, IntroSentenceAudio),
  (intro_sentence, Text, IntroSentence),
  (arrow, Text, Arrow),
  (resource_path, TextList, ResourcePath),
  (paint_color, TextList, PaintColor),
  (close_sentence, TextList, CloseSentence),
  (close_sentence_audio, TextList, CloseSentenceAudio),
  (sound_bg, Text, SoundBg),
  (sound_effect, TextList, SoundEffect));
// clang-format on

}  // namespace tesslo
