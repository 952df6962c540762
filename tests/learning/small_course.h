/// Master data of three lessons, loaded for the app and laid out for the service to serve.
#pragma once

#include "content/masterdata/master_data.h"
#include "engine/store/files.h"
#include "shell/global_state_data.h"
#include "tests/support/temp_dir.h"
#include "tools/pack/tables/master_database.h"

namespace tesslo {

/// In group 21, lesson 7 has the games 701 and 702 beside rows that do not count, and lesson 8 only
/// a song. In group 22, lesson 7 has three games.
class SmallCourse {
 public:
  SmallCourse() {
    Files::Replace(folder_ / "tables/tesslo_lesson.yaml", R"(
- {tesslo_lesson_mid: 7}
- {tesslo_lesson_mid: 8}
- {tesslo_lesson_mid: 3}
)");
    Files::Replace(folder_ / "tables/content.yaml", R"(
- {content_mid: 701, subject_mid: 21, lesson_idex: 7, content_type_mid: 34, content_open: 1}
- {content_mid: 702, subject_mid: 21, lesson_idex: 7, content_type_mid: 52, content_open: 1}
- {content_mid: 703, subject_mid: 21, lesson_idex: 7, content_type_mid: 52, content_open: 0}
- {content_mid: 704, subject_mid: 21, lesson_idex: 7, content_type_mid: 11, content_open: 1}
- {content_mid: 705, subject_mid: 21, lesson_idex: 7, content_type_mid: 0, content_open: 1}
- {content_mid: 801, subject_mid: 21, lesson_idex: 8, content_type_mid: 10, content_open: 1}
- {content_mid: 711, subject_mid: 22, lesson_idex: 7, content_type_mid: 34, content_open: 1}
- {content_mid: 712, subject_mid: 22, lesson_idex: 7, content_type_mid: 34, content_open: 1}
- {content_mid: 713, subject_mid: 22, lesson_idex: 7, content_type_mid: 34, content_open: 1}
)");
    const std::string path = ServedDir() + "/" + MasterData::FileName("prod");
    Files::Replace(path, BuildMasterDatabase(ReadTableFiles(folder_ / "tables")));
    MasterData::LoadFile(path);
  }

  std::string ServedDir() const { return folder_ / "served"; }

  /// What the lesson screen does when the child picks an exercise.
  /// The topic is the one that the service's calls name, whatever a test before left there.
  static void Pick(int lessonId, int64_t contentId, int topic = 1) {
    GlobalStateData::subjectID = topic;
    GlobalStateData::lessonID = lessonId;
    GlobalStateData::exerciseInfo = {contentId, ExerciseType::tesslo_balloon_pop, 5};
  }

 private:
  TempDir folder_;
};

}  // namespace tesslo
