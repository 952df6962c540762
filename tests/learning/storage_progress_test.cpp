/*
 * Checks lesson progress that lives in local files: the rules of LessonDataInfo on its own, then
 * StorageDataController on top of a Storage opened in a temp folder. A test loads the progress of
 * a profile id, picks an exercise in GlobalStateData and clears it. The pick has to come first,
 * because ClearContent is given no lesson or content of its own. What was kept is seen by loading
 * the same id into a new controller, or by reading the file itself.
 */
#include <gmock/gmock.h>

#include "engine/core/task.h"
#include "engine/store/object_format.h"
#include "engine/store/storage.h"
#include "engine/store/unsaved_writes.h"
#include "learning/storage_data_controller.h"
#include "service/messages/lesson_messages.h"
#include "shell/app_manager.h"
#include "tests/learning/small_course.h"
#include "tests/support/engine_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::Optional;

class StorageProgress : public EngineTest {
 protected:
  // The members are built before this body runs, so the temp folder exists and the master data is
  // loaded when Storage opens.
  StorageProgress() { Storage::Open(data / "app", "test"); }

  static std::shared_ptr<IDataController> Loaded(const std::string& profileId) {
    auto progress = std::make_shared<StorageDataController>(profileId);
    const Completion<> loaded;
    progress->Load(loaded);
    // Nothing waits here, so Load has to be finished when it returns, also for a profile that has
    // no file or a damaged one.
    EXPECT_TRUE(loaded.IsDone() && progress->IsLoad());
    return progress;
  }

  static void Clear(IDataController& progress, int lessonId, int64_t contentId) {
    SmallCourse::Pick(lessonId, contentId);
    const Completion<> cleared;
    progress.ClearContent(cleared);
    EXPECT_TRUE(cleared.IsDone());
  }

  // Counts through a new controller, so the number is what a fresh load finds and not what a
  // controller held by the test has in memory. It adds up over all lessons.
  static int SavedClears(const std::string& profileId) {
    return Loaded(profileId)->DataInfo().ClearContetntCount();
  }

  static std::string PathOf(const std::string& name) {
    return Storage::PersistentFolder() + "/" + name;
  }

  TempDir data;
  SmallCourse course;
};

TEST_F(StorageProgress, ALessonAsksOnlyForTheReleasedGamesOfTheCurrentGroup) {
  // Lesson 8 has only the row 801 of type 10, which is no game to clear, so a lesson that asks for
  // nothing counts as cleared.
  EXPECT_TRUE(LessonDataInfo(8).IsClearLesson());

  // The repeated 701 counts once. Then 702 completes the lesson although 703, 704 and 705 stay
  // open: 703 has content_open 0, and the other two have the types 11 and 0.
  LessonDataInfo lesson(TessloLesson{.lessonId = 7, .exerciseIds = {701, 701}});
  EXPECT_EQ(lesson.ClearExerciseCount(), 1);
  EXPECT_FALSE(lesson.IsClearLesson());
  lesson.ClearExercise(702);
  EXPECT_TRUE(lesson.IsClearLesson());
  // The group is looked up at each call. In group 22 lesson 7 asks for 711, 712 and 713, so the
  // same two clears no longer suffice.
  GlobalStateData::subjectGroupID = 22;
  EXPECT_FALSE(lesson.IsClearLesson());
}

TEST_F(StorageProgress, TheLastClearSurvivesAReplayButNotItsOwnReset) {
  // The second 1 is a repeat and does not become the last clear, which stays 3.
  LessonDataInfo lesson(TessloLesson{.exerciseIds = {1, 2, 3, 1}});
  lesson.ResetExercise(2);
  EXPECT_FALSE(lesson.IsClearExercise(2));
  EXPECT_THAT(lesson.lastClearExerciseInfo, Optional(Field(&ExerciseDataInfo::contentId, 3)));
  // Resetting the last clear itself empties the field; it does not fall back to 1, which is still
  // cleared.
  lesson.ResetExercise(3);
  EXPECT_FALSE(lesson.lastClearExerciseInfo);

  lesson.ClearExercise(4);
  // InitExercise drops the clears for a replay but leaves the last one, 4, in place.
  lesson.InitExercise();
  EXPECT_EQ(lesson.ClearExerciseCount(), 0);
  EXPECT_THAT(lesson.lastClearExerciseInfo, Optional(Field(&ExerciseDataInfo::contentId, 4)));
}

TEST_F(StorageProgress, EachKidFindsTheirOwnProgressAgain) {
  const auto mia = Loaded("mia");
  // A profile without a file starts with a single lesson, 7, already open.
  ASSERT_EQ(mia->DataInfo().lessonDataInfos.size(), 1u);
  EXPECT_TRUE(mia->DataInfo().IsOpen(7));
  Clear(*mia, 7, 701);
  Clear(*mia, 8, 801);
  // No Save follows, so ClearContent and OpenLesson have to store their change themselves for the
  // reload below to find it.
  mia->DataInfo().AddDataInfo(LessonDataInfo(3));
  mia->OpenLesson(3);
  Clear(*Loaded(""), 7, 702);

  ContentDataInfo again = Loaded("mia")->DataInfo();
  EXPECT_TRUE(again.GetOrAddDataInfo(7).IsClearExercise(701));
  EXPECT_FALSE(again.GetOrAddDataInfo(7).IsClearExercise(702));
  EXPECT_TRUE(again.GetOrAddDataInfo(8).IsClearExercise(801));
  EXPECT_TRUE(again.IsOpen(3));
  EXPECT_EQ(SavedClears("leo"), 0);
  // The empty id is kept as gamedata.save. Leo was loaded just before and has no file, so loading
  // alone writes nothing.
  EXPECT_THAT(Files::ListFiles(PathOf("")), ElementsAre("gamedata.save", "mia.save"));

  // TryContent resets lesson 7 in memory only: the stored count stays 2 (701 and 801) until Save
  // brings it down to 1.
  mia->TryContent(*mia->DataInfo().GetDataInfo(7));
  EXPECT_EQ(SavedClears("mia"), 2);
  mia->Save();
  EXPECT_EQ(SavedClears("mia"), 1);
}

TEST_F(StorageProgress, OnlyAFirstClearIsReportedAndEndsTheTutorial) {
  SmallCourse::Pick(7, 701);
  EXPECT_TRUE(GlobalStateData::IsTutorial());
  Ref<AppManager> app = Object::Create("App").Add<AppManager>();
  const auto progress = app->dataController = Loaded("mia");
  EXPECT_TRUE(GlobalStateData::IsTutorial());

  std::vector<std::pair<int, int64_t>> reports;
  for (int visit = 0; visit < 2; ++visit) {
    Clear(*progress, 7, 701);
    // On the first visit the handler is set after the clear, so the clear must be remembered until
    // Apply. Of the four Apply calls only the very first reports; the second visit clears a game
    // that is cleared already.
    progress->SetOnCompleteContent([&](int lesson, ExerciseInfo exercise) {
      reports.push_back({lesson, exercise.contentID});
    });
    progress->Apply();
    progress->Apply();
  }
  EXPECT_THAT(reports, ElementsAre(testing::Pair(7, 701)));
  EXPECT_FALSE(GlobalStateData::IsTutorial());
}

TEST_F(StorageProgress, ADamagedFileGivesFreshProgressAndIsKept) {
  // The header is whole but the body breaks off inside a key, so the file exists and cannot be
  // parsed. Its content is kept under another name, because the next clear writes mia.save anew.
  Files::Replace(PathOf("mia.save"), "tesslo-object 1 ContentDataInfo\n{\"lessonData");
  Clear(*Loaded("mia"), 7, 701);

  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot read the progress")));
  EXPECT_EQ(SavedClears("mia"), 1);
  EXPECT_THAT(Files::Read(PathOf("mia.save.damaged")), Optional(HasSubstr("lessonData")));
}

TEST_F(StorageProgress, AFailedSaveStopsNoLessonAndIsWrittenOnceItCanBe) {
  const auto progress = Loaded("mia");
  // A folder at the path of the file makes the write fail. It is made after loading, so that the
  // load does not meet it.
  Files::MakeFolder(PathOf("mia.save"));
  Clear(*progress, 7, 701);
  const Completion<> opened;
  const Completion<> saved;
  // OpenLesson completes in spite of the failed write, so that play goes on, while an explicit
  // Save completes only when the data is written.
  progress->OpenLesson(7, opened);
  progress->Save(saved);
  EXPECT_TRUE(opened.IsDone());
  EXPECT_FALSE(saved.IsDone());
  // Told once, however often it is tried.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Kept in memory")));
  // The kid's progress made anew, as after a restart, holds the clear that waits.
  EXPECT_EQ(SavedClears("mia"), 1);

  Files::RemoveFolder(PathOf("mia.save"));
  Storage::SaveUnsaved();
  EXPECT_TRUE(UnsavedWrites::IsEmpty());
  // Reads the file directly, since a controller would also find a copy that is still waiting in
  // memory.
  EXPECT_EQ(LoadObject<ContentDataInfo>(PathOf("mia.save"))->ClearContetntCount(), 1);
}

TEST_F(StorageProgress, AnIdThatIsAPathWritesNothing) {
  for (const char* id : {"../../x", "a/b", "..", "."}) {
    const auto progress = Loaded(id);
    Clear(*progress, 7, 701);
    // The id is refused for the file only; the progress still works in memory. Taking the errors
    // inside the loop ties one error to each id.
    EXPECT_EQ(progress->DataInfo().ClearContetntCount(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot name a file"))) << id;
  }
  // The walk starts above the app folder, so a file that climbed out of it into the temp folder
  // would show as well.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
    EXPECT_NE(entry.path().extension(), ".save") << entry.path();
  }
}

}  // namespace
}  // namespace tesslo
