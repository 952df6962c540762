/// What the song player's records say of the song being played: the learning screen sets it when
/// it launches the song.
#pragma once

#include <cstdint>

namespace tesslo::DataCollectionData {

struct ChimsyData {
  int lessonID = 0;
  int subjectID = 0;
  int exerciseID = 0;
  int64_t contentID = 0;
  int exerciseType = 0;
  /// Clock::Now at the launch.
  float startExerciseTime = 0;
};

inline ChimsyData chimsyData;

inline void InitChimsyData(int lessonID, int subjectID, int exerciseID, int64_t contentID,
                           int exerciseType, float startExerciseTime) {
  chimsyData = {lessonID, subjectID, exerciseID, contentID, exerciseType, startExerciseTime};
}

}  // namespace tesslo::DataCollectionData
