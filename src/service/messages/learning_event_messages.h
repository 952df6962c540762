/// The records posted to the data-collection address. Times and durations are in milliseconds.
#pragma once

#include "service/messages/message.h"

namespace tesslo {

/// Something that happened inside an exercise. `subjectMid` is the topic.
TESSLO_LEARNING_EVENT(DataCollectionCommonExerciseReq, DATACOLLECTION_COMMON_EXERCISE,
                      (int64_t, contentsMid), (int, subjectMid), (int, lessonId),
                      (int, contentTypeMid), (int, contentId), (int64_t, timestamp),
                      (std::string, specificField), (int, version), (std::string, appID),
                      (std::string, eventName));

/// How an exercise ended. `subjectMid` is the subject group.
TESSLO_LEARNING_EVENT(DataCollectionChimsyExerciseReq, DATACOLLECTION_CHIMSY_EXERCISE,
                      (int64_t, contentsMid), (int, subjectMid), (int, lessonId),
                      (int, contentTypeMid), (int, contentId), (int64_t, playingDuration),
                      (int64_t, actionCompletionTimestamp), (double, exercisePercentage),
                      (bool, isCompleted), (int, version), (std::string, appId),
                      (std::string, contentAdditionalFields));

TESSLO_UNIT(DataCollectionChimsyLessonQuiz, (int64_t, actionCompletionTimestamp),
            (int64_t, playingDuration), (std::vector<int>, answerPosition),
            (std::vector<int>, answerList), (int, version));

/// How a lesson ended. `subjectMid` is the topic.
TESSLO_LEARNING_EVENT(DataCollectionChimsyLessonReq, DATACOLLECTION_CHIMSY_LESSON,
                      (int64_t, contentsMid), (int, subjectMid), (int, lessonId),
                      (int, contentTypeMid), (int, contentId), (int, scoreStar),
                      (std::vector<DataCollectionChimsyLessonQuiz>, answerPaper),
                      (int64_t, actionCompletionTimestamp), (bool, isCompleted), (int, version));

/// One reading of a book outside a lesson. `narrationDuratioin` is spelled so on the wire.
TESSLO_LEARNING_EVENT(DataCollectionBooksLogPlayingReq, DATACOLLECTION_BOOKS_PLAYING,
                      (int, booksMid), (int64_t, actionCompletionTimestamp),
                      (int64_t, playingDuration), (int64_t, narrationDuratioin),
                      (int, numPassedPage), (int, maximumPageIndex), (int, exitPageIndex),
                      (double, completedPagePercent), (int, version), (std::string, appId));

}  // namespace tesslo
