/// The catalogues of the family's other apps. They share the database and are never loaded here.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(adaptive_content, AdaptiveContent,
  (adaptive_content_mid, Int, AdaptiveContentMid),
  (version, Int, Version),
  (step_level, Int, StepLevel),
  (set_type, Text, SetType),
  (content_type_mid, Int, ContentTypeMid),
  (content_index, Int, ContentIndex),
  (messages_type_1, Text, MessagesType1),
  (messages_type_2, Text, MessagesType2));

// Here step_level is a list, so "3;4;5" stands for three levels, while adaptive_content keeps a
// single Int under the same name. Code shared by the two tables has to check IsList first.
TESSLO_MASTER_TABLE(adaptive_level, AdaptiveLevel,
  (adaptive_level_mid, Text, AdaptiveLevelMid),
  (version, Int, Version),
  (learner_age, Int, LearnerAge),
  (step_level, IntList, StepLevel));

// The oid list is stored as TEXT, so "12;15" is one database value, and an SQL comparison with the
// number 12 doesn't find it.
TESSLO_MASTER_TABLE(books_crateview, BooksCrateview,
  (books_crateview_mid, Int, BooksCrateviewMid),
  (version, Int, Version),
  (oid, IntList, Oid),
  (category_id, Int, CategoryID),
  (file_name, Text, FileName),
  (name, Text, Name),
  (category, Text, Category),
  (difficult, Text, Difficult));

// Matches books_crateview from version through category, then goes its own way. The release date
// is Text and not Date, so its kind promises no particular date format, and sorting it compares
// characters.
TESSLO_MASTER_TABLE(songs_crateview, SongsCrateview,
  (songs_crateview_mid, Int, SongsCrateviewMid),
  (version, Int, Version),
  (oid, IntList, Oid),
  (category_id, Int, CategoryID),
  (file_name, Text, FileName),
  (name, Text, Name),
  (category, Text, Category),
  (release_date, Text, ReleaseDate),
  (length, Text, Length),
  (view_count, Int, ViewCount),
  (customize, Text, Customize));

// The key is an Int, like the entries of the oid lists in the two crateview tables above.
// ColumnKind has no kind for a reference, so the schema can't state or check a link between
// tables.
TESSLO_MASTER_TABLE(crateview_oid, CrateviewOid,
  (crateview_oid_mid, Int, CrateviewOidMid),
  (version, Int, Version),
  (oid_function, Text, OidFunction));

// Despite its plural name content_ids is a Text, so IsList is false and "4;5" is one string of
// three characters. The episode index is text as well: sorted as it stands, "10" comes before "9".
TESSLO_MASTER_TABLE(wuzzamo_stories, WuzzamoStories,
  (wuzzamo_stories_mid, Int, WuzzamoStoriesMid),
  (version, Int, Version),
  (category, Text, Category),
  (episode_index, Text, EpisodeIndex),
  (episode_title, Text, EpisodeTitle),
  (episode_description, Text, EpisodeDescription),
  (learning_points, Text, LearningPoints),
  (episode_thumbnail, Text, EpisodeThumbnail),
  (content_ids, Text, ContentIds),
  (state, Text, State),
  (pdf_url, Text, PdfURL));

// Season and episode ids are ordinary columns, so a search by episode_id is not a search by key.
// As in wuzzamo_stories, content_ids counts as one text and not as a list.
TESSLO_MASTER_TABLE(flotters_episode, FlottersEpisode,
  (flotters_episode_mid, Text, FlottersEpisodeMid),
  (version, Int, Version),
  (season_id, Text, SeasonID),
  (episode_id, Text, EpisodeID),
  (episode_name, Text, EpisodeName),
  (episode_description, Text, EpisodeDescription),
  (episode_subject, Text, EpisodeSubject),
  (episode_mainimage, Text, EpisodeMainimage),
  (content_ids, Text, ContentIds),
  (state, Text, State),
  (mark, Text, Mark),
  (pdf_url, Text, PdfURL));

// The column is contents_id here but content_id in blinkets_question. FindColumn wants the exact
// name, so using one table's name on the other gives null.
TESSLO_MASTER_TABLE(blinkets_contents, BlinketsContents,
  (blinkets_contents_mid, Text, BlinketsContentsMid),
  (version, Int, Version),
  (contents_id, Text, ContentsID),
  (content_name, Text, ContentName),
  (clip_image, Text, ClipImage),
  (video_url, Text, VideoURL),
  (stars, Int, Stars),
  (content_type, Text, ContentType),
  (difficulty, Text, Difficulty),
  (status, Text, Status),
  (mark, Text, Mark),
  (reward, Int, Reward));

// Start and end are whole numbers, while time_stamp and back_time are Doubles stored as REAL. A
// value such as 2.5 fits the second pair but would lose its fraction in the first. The answers
// column is one Text, which the schema doesn't divide.
TESSLO_MASTER_TABLE(blinkets_question, BlinketsQuestion,
  (blinkets_question_mid, Text, BlinketsQuestionMid),
  (version, Int, Version),
  (content_id, Text, ContentID),
  (start_time, Int, StartTime),
  (end_time, Int, EndTime),
  (answers, Text, Answers),
  (time_stamp, Double, TimeStamp),
  (back_time, Double, BackTime),
  (question_text, Text, QuestionText),
  (questionbox_text, Text, QuestionboxText));

// Both app_color and keyword are lists, so "red;blue" gives two entries. The lesson number is
// Text, which lets "07" keep its zero but makes it differ from "7".
TESSLO_MASTER_TABLE(esl_content, EslContent,
  (esl_content_mid, Int, EslContentMid),
  (version, Int, Version),
  (content_index, Int, ContentIndex),
  (app_name, Text, AppName),
  (app_color, TextList, AppColor),
  (activity, Text, Activity),
  (content_type_mid, Int, ContentTypeMid),
  (lesson_number, Text, LessonNumber),
  (lesson_name, Text, LessonName),
  (keyword, TextList, Keyword));

// The key is a Long, so ids above 2147483647 fit in the row; copying one into an int could change
// it. SqlType says INTEGER for both widths, so the database type doesn't show the difference.
TESSLO_MASTER_TABLE(read_content, ReadContent,
  (read_content_mid, Long, ReadContentMid),
  (version, Int, Version),
  (subject_mid, Int, SubjectMid),
  (content_type, Int, ContentType),
  (content_type_mid, Int, ContentTypeMid),
  (content_index, Int, ContentIndex),
  (name, Text, Name));

// Has the same kinds in the same order as read_content, and only the name of the key differs. The
// two are declared separately, so a column added to one doesn't appear in the other.
TESSLO_MASTER_TABLE(sound_content, SoundContent,
  (sound_content_mid, Long, SoundContentMid),
  (version, Int, Version),
  (subject_mid, Int, SubjectMid),
  (content_type, Int, ContentType),
  (content_type_mid, Int, ContentTypeMid),
  (content_index, Int, ContentIndex),
  (name, Text, Name));

// The lock is a text label and not a Flag, so a row gives a string here and no yes or no.
TESSLO_MASTER_TABLE(talk2, Talk2,
  (talk2_mid, Int, Talk2Mid),
  (version, Int, Version),
  (file_name, Text, FileName),
  (name, Text, Name),
  (lock_label, Text, LockLabel));

// The unlock column is an Int and can hold more values than 0 and 1, so reading it as a bool would
// merge every value other than zero.
TESSLO_MASTER_TABLE(talk_book, TalkBook,
  (talk_book_mid, Int, TalkBookMid),
  (version, Int, Version),
  (talk_book_title, Text, TalkBookTitle),
  (talk_book_unlock, Int, TalkBookUnlock),
  (talk_title_img, Text, TalkTitleImg));

// The key and content_next are both Text, so one can hold a value of the other unchanged; in the
// content table the same pair is Long. Its talk_lesson_type_mid is Text, matching the key of
// talk_lesson_type.
TESSLO_MASTER_TABLE(talk_comm_content, TalkCommContent,
  (talk_comm_content_mid, Text, TalkCommContentMid),
  (version, Int, Version),
  (type_info, Text, TypeInfo),
  (talk_lesson_type_mid, Text, TalkLessonTypeMid),
  (activity_identifier, Text, ActivityIdentifier),
  (content_type_mid, Int, ContentTypeMid),
  (activity_index, Text, ActivityIndex),
  (market_info, Text, MarketInfo),
  (year_info, Int, YearInfo),
  (content_next, Text, ContentNext),
  (content_open, Int, ContentOpen));

// Adds lesson_mid to the columns of read_content, right after subject_mid. Everything behind it
// sits one place further on, so code for both tables can't go by column position.
TESSLO_MASTER_TABLE(talk_content, TalkContent,
  (talk_content_mid, Long, TalkContentMid),
  (version, Int, Version),
  (subject_mid, Int, SubjectMid),
  (lesson_mid, Int, LessonMid),
  (content_type, Int, ContentType),
  (content_type_mid, Int, ContentTypeMid),
  (content_index, Int, ContentIndex),
  (name, Text, Name));

// Here content_type_mid and subject_mid are Text, while talk_content has them as Int. Comparing
// the two tables needs a conversion, since the string "12" and the number 12 are different types
// in a row.
TESSLO_MASTER_TABLE(talk_content_type, TalkContentType,
  (talk_content_type_mid, Int, TalkContentTypeMid),
  (version, Int, Version),
  (content_type_mid, Text, ContentTypeMid),
  (subject_mid, Text, SubjectMid),
  (content_image, Text, ContentImage),
  (content_title, Text, ContentTitle));

// The type is free text to the schema, which keeps no list of permitted values.
TESSLO_MASTER_TABLE(talk_lesson, TalkLesson,
  (talk_lesson_mid, Int, TalkLessonMid),
  (version, Int, Version),
  (talk_type, Text, TalkType),
  (talk_lesson_title, Text, TalkLessonTitle));

// The key is Text but talk_book_mid is an Int, the same kind as the key of talk_book.
TESSLO_MASTER_TABLE(talk_lesson_type, TalkLessonType,
  (talk_lesson_type_mid, Text, TalkLessonTypeMid),
  (version, Int, Version),
  (talk_book_mid, Int, TalkBookMid));

// The sentences and their audio are two separate lists, and nothing in the schema makes their
// lengths agree. "Bye;Well done" beside "bye" gives two sentences and one audio entry, so a reader
// that pairs them by index has to check both sizes.
TESSLO_MASTER_TABLE(talk_demo, TalkDemo,
  (talk_demo_mid, Int, TalkDemoMid),
  (version, Int, Version),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// Differs from talk_demo only in the name of its key. Code that serves both can ask Key() for that
// column instead of spelling it out.
TESSLO_MASTER_TABLE(talk_follow_directions, TalkFollowDirections,
  (talk_follow_directions_mid, Int, TalkFollowDirectionsMid),
  (version, Int, Version),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

TESSLO_MASTER_TABLE(talk_interactions, TalkInteractions,
  (talk_interactions_mid, Int, TalkInteractionsMid),
  (version, Int, Version),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

TESSLO_MASTER_TABLE(talk_patterns, TalkPatterns,
  (talk_patterns_mid, Int, TalkPatternsMid),
  (version, Int, Version),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// The semicolon divides entries, so "Well done;Goodbye" stands for two sentences and not for one
// with a pause.
TESSLO_MASTER_TABLE(talk_puzzle, TalkPuzzle,
  (talk_puzzle_mid, Int, TalkPuzzleMid),
  (version, Int, Version),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

TESSLO_MASTER_TABLE(talk_train_quiz, TalkTrainQuiz,
  (talk_train_quiz_mid, Int, TalkTrainQuizMid),
  (version, Int, Version),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// Last of seven tables with this layout, beginning at talk_demo. A change to the shared columns
// has to be made in each of them.
TESSLO_MASTER_TABLE(talk_voice_recording, TalkVoiceRecording,
  (talk_voice_recording_mid, Int, TalkVoiceRecordingMid),
  (version, Int, Version),
  (outro_sentence, TextList, OutroSentence),
  (outro_sentence_audio, TextList, OutroSentenceAudio));

// The id column is an Int apart from the Long key effect_mid, so the two must not be mixed up.
// Operators are plain numbers whose meaning is left to the code that reads them.
TESSLO_MASTER_TABLE(effect, Effect,
  (effect_mid, Long, EffectMid),
  (version, Int, Version),
  (id, Int, ID),
  (group_id, Int, GroupID),
  (current_type, Int, CurrentType),
  (current_operator, Int, CurrentOperator),
  (current_value, Int, CurrentValue),
  (condition_type, Int, ConditionType),
  (condition_operator, Int, ConditionOperator),
  (condition_value, Int, ConditionValue));

// Current and change each have a type, an operator and a value; the result has no operator. Code
// that walks the groups in threes would run past the end at the last one.
TESSLO_MASTER_TABLE(weather, Weather,
  (weather_mid, Long, WeatherMid),
  (version, Int, Version),
  (current_type, Int, CurrentType),
  (current_operator, Int, CurrentOperator),
  (current_value, Int, CurrentValue),
  (change_type, Int, ChangeType),
  (change_operator, Int, ChangeOperator),
  (change_value, Int, ChangeValue),
  (result_type, Int, ResultType),
  (result_value, Int, ResultValue));

// Two conditions, temperature and wind, each split into an operator and a value. Neither half says
// anything alone, so they have to be read together.
TESSLO_MASTER_TABLE(weather_change, WeatherChange,
  (weather_change_mid, Long, WeatherChangeMid),
  (version, Int, Version),
  (current_weather, Int, CurrentWeather),
  (temperature_condition_operator, Int, TemperatureConditionOperator),
  (temperature_condition_value, Int, TemperatureConditionValue),
  (wind_condition_operator, Int, WindConditionOperator),
  (wind_condition_value, Int, WindConditionValue),
  (change_weather, Int, ChangeWeather));

// Rows are keyed by a Long of their own and not by changed_weather, so finding the text for a
// weather means searching that column. The schema promises no uniqueness there.
TESSLO_MASTER_TABLE(weather_information, WeatherInformation,
  (weather_information_mid, Long, WeatherInformationMid),
  (version, Int, Version),
  (changed_weather, Int, ChangedWeather),
  (weather_name, Text, WeatherName),
  (weather_text, Text, WeatherText),
  (narration_file, Text, NarrationFile),
  (sprite_list_id, Text, SpriteListID));

// The condition columns have the same names as in weather_change, but the weather is
// changed_weather here and change_weather there. One letter decides whether FindColumn gives a
// column or null.
TESSLO_MASTER_TABLE(temperature_wind_per_wth, TemperatureWindPerWth,
  (temperature_wind_per_wth_mid, Long, TemperatureWindPerWthMid),
  (version, Int, Version),
  (changed_weather, Int, ChangedWeather),
  (temperature_condition_operator, Int, TemperatureConditionOperator),
  (temperature_condition_value, Int, TemperatureConditionValue),
  (change_temperature_value, Int, ChangeTemperatureValue),
  (wind_condition_operator, Int, WindConditionOperator),
  (wind_condition_value, Int, WindConditionValue),
  (change_wind_value, Int, ChangeWindValue));

// Uses each of the nine column kinds once or more, which makes it a handy check for code that
// switches on ColumnKind. SqlType gives INTEGER for version, test_check, test_type1 and
// test_type2, REAL for test_status, and TEXT for the key, the date and the three lists. The
// property IntList has the same name as its kind; writing the type as column::IntList keeps them
// apart.
TESSLO_MASTER_TABLE(test, Test,
  (test_mid, Text, TestMid),
  (version, Int, Version),
  (test_check, Flag, TestCheck),
  (test_type1, Int, TestType1),
  (test_type2, Long, TestType2),
  (test_status, Double, TestStatus),
  (end_date, Date, EndDate),
  (int_list, IntList, IntList),
  (bigint_list, LongList, BigintList),
  (varchar255_list, TextList, Varchar255List));
// clang-format on

}  // namespace tesslo
