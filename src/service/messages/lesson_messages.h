/// A kid profile's lesson progress. An exercise id is the key of a content row.
#pragma once

#include "service/messages/message.h"

namespace tesslo {

// Exercise ids are 64 bits wide here and in the requests below; lesson ids are plain ints.
TESSLO_UNIT(TessloLesson, (int, lessonId), (int, scoreStar), (std::vector<int64_t>, exerciseIds));

// LessonList copies these lists into StemLessonList by position, so both records must keep them in
// the same order.
TESSLO_REPLY(GAWuzzTesslo2StemListAllAck, WUZZ_TESSLO2_STEM_GA_LIST_ALL,
             (std::vector<TessloLesson>, lessons1), (std::vector<TessloLesson>, lessons2),
             (std::vector<TessloLesson>, lessons3));
// Only profId is its own field; ForCurrentKid fills it, as it does in the other requests here.
TESSLO_TOKEN_REQUEST(GAWuzzTesslo2StemListAllReq, GAWuzzTesslo2StemListAllAck,
                     (std::string, profId));

TESSLO_REPLY(GAWuzzTesslo2StemCompleteExerciseAck, WUZZ_TESSLO2_STEM_GA_COMPLETE_EXERCISE);
// Names neither topic nor lesson: the exercise id is enough to find the content.
TESSLO_TOKEN_REQUEST(GAWuzzTesslo2StemCompleteExerciseReq, GAWuzzTesslo2StemCompleteExerciseAck,
                     (std::string, profId), (int64_t, exerciseId), (int64_t, dateTime));

TESSLO_REPLY(GAWuzzTesslo2StemCompleteLessonAck, WUZZ_TESSLO2_STEM_GA_COMPLETE_LESSON);
// CompleteLesson fills this by designated initializers, which must follow the declared order.
// Moving scoreStar behind exerciseId, for one, would stop it from compiling.
TESSLO_TOKEN_REQUEST(GAWuzzTesslo2StemCompleteLessonReq, GAWuzzTesslo2StemCompleteLessonAck,
                     (std::string, profId), (int, topicMid), (int, lessonId), (int, scoreStar),
                     (int64_t, exerciseId), (int64_t, dateTime));

// Has no data of its own; LessonInit passes on just its errCode.
TESSLO_REPLY(GAWuzzTesslo2StemLessonInitAck, WUZZ_TESSLO2_STEM_GA_LESSON_INIT);
TESSLO_TOKEN_REQUEST(GAWuzzTesslo2StemLessonInitReq, GAWuzzTesslo2StemLessonInitAck,
                     (std::string, profId), (int, topicMid), (int, lessonId));

/// The three lists of a list-all reply, as they are handed on.
TESSLO_UNIT(StemLessonList, (std::vector<TessloLesson>, lessons1),
            (std::vector<TessloLesson>, lessons2), (std::vector<TessloLesson>, lessons3));

}  // namespace tesslo
