/// The course: topics, their lessons, the exercises of each lesson, and the books and songs.
#pragma once

#include "content/masterdata/master_table.h"

namespace tesslo {

// clang-format off
TESSLO_MASTER_TABLE(tesslo_topic, TessloTopic,
  (tesslo_topic_mid, Int, TessloTopicMid),
  (version, Int, Version),
  (tesslotopic_name, Text, TesslotopicName),
  (tesslotopic_sfx_path, Text, TesslotopicSfxPath),
  (tesslotopic_label, Int, TesslotopicLabel));

// The second id, tesslo_topic_mid, has the kind of tesslo_topic's key and can repeat, since one
// topic may have several lessons.
TESSLO_MASTER_TABLE(tesslo_lesson, TessloLesson,
  (tesslo_lesson_mid, Int, TessloLessonMid),
  (version, Int, Version),
  (tesslo_topic_mid, Int, TessloTopicMid),
  (tesslolesson_name, Text, TesslolessonName),
  (tesslolesson_lock, Int, TesslolessonLock));

// Both the key and content_next are Long, so a row can name another row without losing digits.
// Lookups must spell lesson_idex and content_idex just so, because FindColumn takes no near match.
TESSLO_MASTER_TABLE(content, Content,
  (content_mid, Long, ContentMid),
  (version, Int, Version),
  (course_mid, Int, CourseMid),
  (subject_mid, Int, SubjectMid),
  (lesson_idex, Int, LessonIdex),
  (content_type_mid, Int, ContentTypeMid),
  (content_idex, Int, ContentIdex),
  (content_next, Long, ContentNext),
  (content_open, Int, ContentOpen));

// Each narration is a text and a sound in separate columns, so either can be empty without the
// other.
TESSLO_MASTER_TABLE(content_type, ContentType,
  (content_type_mid, Int, ContentTypeMid),
  (version, Int, Version),
  (name, Text, Name),
  (start_narration, Text, StartNarration),
  (start_narration_sound, Text, StartNarrationSound),
  (end_narration, Text, EndNarration),
  (end_narration_sound, Text, EndNarrationSound));

// The name is not the key, so nothing here keeps two courses from sharing one.
TESSLO_MASTER_TABLE(course, Course,
  (course_mid, Int, CourseMid),
  (version, Int, Version),
  (name, Text, Name));

// The lesson count is stored and not computed, so adding or removing lessons leaves it as it was
// until the row itself is changed.
TESSLO_MASTER_TABLE(subject, Subject,
  (subject_mid, Int, SubjectMid),
  (version, Int, Version),
  (name, Text, Name),
  (subject_group_mid, Int, SubjectGroupMid),
  (total_lesson_count, Int, TotalLessonCount));

// To the schema mapping_lessontable is just text; a wrong entry shows up only when it is used.
TESSLO_MASTER_TABLE(subject_group, SubjectGroup,
  (subject_group_mid, Int, SubjectGroupMid),
  (version, Int, Version),
  (mapping_lessontable, Text, MappingLessontable));

// The open column has the table's name in front, so content_open finds nothing here.
TESSLO_MASTER_TABLE(books, Books,
  (books_mid, Int, BooksMid),
  (version, Int, Version),
  (file_name, Text, FileName),
  (name, Text, Name),
  (category, Text, Category),
  (difficult, Text, Difficult),
  (books_content_open, Int, BooksContentOpen));

// Length is Text, so adding up or comparing lengths needs parsing first.
TESSLO_MASTER_TABLE(songs, Songs,
  (songs_mid, Int, SongsMid),
  (version, Int, Version),
  (file_name, Text, FileName),
  (name, Text, Name),
  (category, Text, Category),
  (songs_content_open, Int, SongsContentOpen),
  (release_date, Text, ReleaseDate),
  (length, Text, Length),
  (view_count, Int, ViewCount),
  (customize, Text, Customize));

// Favorite ids are Int, like the keys of books and songs, while the times are Long.
TESSLO_MASTER_TABLE(kidsapp_dashboard, KidsappDashboard,
  (kidsapp_dashboard_mid, Text, KidsappDashboardMid),
  (version, Int, Version),
  (time_spent_thisweek, Long, TimeSpentThisweek),
  (time_spent_lastweek, Long, TimeSpentLastweek),
  (favorite_book_id, Int, FavoriteBookID),
  (book_thumbnail, Text, BookThumbnail),
  (book_read_count, Int, BookReadCount),
  (favorite_song_id, Int, FavoriteSongID),
  (song_thumbnail, Text, SongThumbnail),
  (song_watched_count, Int, SongWatchedCount));
// clang-format on

}  // namespace tesslo
