/// What a video scene is told before it opens and what it leaves behind: the song exercise's
/// context from the lesson screen, and the video to play with its result, handed over in statics.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace tesslo {
namespace Songs {

/// The song exercise that the lesson screen is opening. A field at its lowest value was not set.
class DataCollectionData {
 public:
  static void InitChimsyData(int lessonID, int subjectID, int exerciseID, int64_t contentID,
                             int exerciseType, float startExerciseTime);

  static int LessonID() { return lessonID; }
  static int SubjectID() { return subjectID; }
  /// The songs row.
  static int ExerciseID() { return exerciseID; }
  static int ExerciseType() { return exerciseType; }
  static int64_t ContentID() { return contentID; }
  /// The engine's time, in seconds, when the exercise opened.
  static float StartExerciseTime() { return startExerciseTime; }

  static inline int lessonID = std::numeric_limits<int>::min();
  static inline int subjectID = std::numeric_limits<int>::min();
  static inline int exerciseID = std::numeric_limits<int>::min();
  static inline int exerciseType = std::numeric_limits<int>::min();
  static inline int64_t contentID = std::numeric_limits<int64_t>::min();
  static inline float startExerciseTime = std::numeric_limits<float>::lowest();
};

}  // namespace Songs

struct VideoInfo {
  bool IsNullOrEmpty() const { return fileName.empty(); }
  void Reset() { *this = {}; }
  void SetOnCompleteEvent(std::function<void()> callback) { onComplete = std::move(callback); }

  /// Names the content bundle and the clip in it.
  std::string fileName;
  /// The title shown.
  std::string name;
  int contentId = 0;
  /// Of the master data.
  int version = 0;
  std::function<void()> onComplete;
};

struct VideoPlayData {
  void Reset() { *this = {}; }

  int videoMid = 0;
  /// The whole second of the clip at which the player was left.
  int64_t exitPlayingSec = 0;
  /// Unix milliseconds.
  int64_t actionCompletionTimestamp = 0;
  /// Milliseconds since playing started.
  int64_t playingDuration = 0;
  /// 0 to 1.
  double completionRate = 0;
};

/// The video for the generic video scene, stored before it opens, and what that scene played.
struct VideoDataStorage {
  static inline VideoInfo videoInfo;
  static inline VideoPlayData videoPlayData;
};

}  // namespace tesslo
