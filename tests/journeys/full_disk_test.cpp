// A game cleared while the progress cannot be written: the parent hears of it once, the star stays
// on the screen, and it reaches the disk as soon as it can.
#include <cerrno>

#include "engine/store/files.h"
#include "engine/store/object_format.h"
#include "engine/store/storage.h"
#include "learning/data_controller.h"
#include "profiles/profile_manager.h"
#include "shell/app_manager.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"
#include "tests/support/app_test.h"
#include "tests/support/balloon_play.h"
#include "tests/support/message_box.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kLesson = 801;
constexpr int64_t kBalloonPop = 80101;

struct Refusal {
  const char* name;
  int error;
  const char* told;
};

class UnwritableProgress : public AppTest, public testing::WithParamInterface<Refusal> {
 protected:
  ~UnwritableProgress() override { Files::Watch({}); }

  static std::string ProgressPath() {
    return Storage::PersistentFolder() + "/" + ProfileManager::CurrentProfileId() + ".save";
  }

  static int ClearsOnDisk() {
    const auto saved = LoadObject<ContentDataInfo>(ProgressPath());
    return saved ? saved->ClearContetntCount() : 0;
  }

  bool isRefused = true;

  void Clear(int64_t content) {
    app->Open(content);
    PlayBalloonPopWithItsTutorial(*app);
    // The outro's buttons take a press once its sentence has been heard.
    app->Step(3);
    app->Tap("Done");
    app->WaitScene("LearningScene");
  }
};

TEST_P(UnwritableProgress, IsToldOnceKeptOnTheScreenAndWrittenOnceItCanBe) {
  Start();
  app->Home();
  Files::Watch([this](const std::string& path) {
    return isRefused && path == ProgressPath() ? GetParam().error : 0;
  });

  // Opening the lesson saves first, and the learning screen says that it could not.
  app->OpenLesson(kBalloonPop);
  EXPECT_EQ(MessageBoxText(*app), ToLocalizedText(GetParam().told));
  Shot(std::string("told-") + GetParam().name);
  app->Tap("Single/Ok");
  // The clear, and the lesson opened again, fail as quietly as the tries between them.
  Clear(kBalloonPop);
  app->Key("Escape");
  app->WaitScene("LessonsScene");
  app->OpenLesson(kBalloonPop);
  app->Step(30);
  EXPECT_FALSE(MessageBoxPopup::IsRequested()) << "told once";
  EXPECT_THAT(app->TakeErrors(), ElementsAre(HasSubstr("Kept in memory")));
  const LessonDataInfo* lesson =
      AppManager::instance->dataController->DataInfo().GetDataInfo(kLesson);
  EXPECT_TRUE(lesson->IsClearExercise(kBalloonPop));
  EXPECT_EQ(ClearsOnDisk(), 0);

  // Room again: the next try writes it, without another save coming.
  isRefused = false;
  app->Step(6);
  EXPECT_EQ(ClearsOnDisk(), 1);
}

INSTANTIATE_TEST_SUITE_P(ByCause, UnwritableProgress,
                         testing::Values(Refusal{"DiskFull", ENOSPC, "STORAGE_CAPACITY"},
                                         Refusal{"ReadOnly", EACCES, "STORAGE_NOT_WRITABLE"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tesslo
