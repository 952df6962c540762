/*
 * Stores the song exercise's context in statics, where it stays until the next call overwrites it.
 */
#include "video/video_data.h"

namespace tesslo::Songs {

void DataCollectionData::InitChimsyData(int lessonID, int subjectID, int exerciseID,
                                        int64_t contentID, int exerciseType,
                                        float startExerciseTime) {
  // The parameters hide the statics of the same name, so the class name is needed to reach them.
  DataCollectionData::lessonID = lessonID;
  DataCollectionData::subjectID = subjectID;
  DataCollectionData::exerciseID = exerciseID;
  DataCollectionData::contentID = contentID;
  DataCollectionData::exerciseType = exerciseType;
  DataCollectionData::startExerciseTime = startExerciseTime;
}

}  // namespace tesslo::Songs
