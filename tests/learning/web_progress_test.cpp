/*
 * Checks lesson progress that a test service holds, through WebDataController. The fixture serves
 * the small course, opens the app, signs in and starts the profiles, so that requests carry the
 * token and the kid's id. A clear goes from the pick in GlobalStateData to the service and enters
 * the progress only when the answer has come. The tests therefore wait on a Completion, compare
 * the journal of requests, and load a new controller to see what the service has kept.
 */
#include "engine/store/storage.h"
#include "learning/web_data_controller.h"
#include "profiles/profile_manager.h"
#include "shell/app_manager.h"
#include "shell/util/common_extension.h"
#include "tests/learning/small_course.h"
#include "tests/support/managers_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class WebProgress : public ManagersTest {
 protected:
  WebProgress() {
    ServeContent(course.ServedDir());
    Open();
    UseService();
    SignIn("parent@example.com");
    const Completion<> started;
    // The profiles start after the sign-in, so that the kid comes from the account's list; the
    // expected requests name sample-mia.
    Profiles().OnInitialize(started, {});
    EXPECT_TRUE(Await(started));
    // Built last, because the token exists only after the sign-in. These fields follow msgType in
    // each lesson request that the tests compare.
    signedBy = fmt::format(R"("accessToken":"{}","accountType":1,"profId":"sample-mia")",
                           CommonGlobalStateData::accessToken);
  }

  /// What the shell does when the kid changes.
  std::shared_ptr<IDataController> Loaded() {
    auto progress = std::make_shared<WebDataController>();
    // The controller is put in place before it loads, since the shell's global state looks to the
    // app's controller.
    AppManager::instance->dataController = progress;
    const Completion<> loaded;
    progress->Load(loaded);
    // Checked before the wait: IsLoad does not tell that the service has answered, only the
    // completion does.
    EXPECT_TRUE(progress->IsLoad());
    EXPECT_TRUE(Await(loaded));
    return progress;
  }

  bool Clear(IDataController& progress, int64_t contentId) {
    SmallCourse::Pick(7, contentId);
    const Completion<> cleared;
    progress.ClearContent(cleared);
    // False means that the clear did not complete in the time that Await allows.
    return Await(cleared);
  }

  std::vector<std::string> Asked(MsgType type) { return Service().Journal(type); }

  SmallCourse course;
  std::string signedBy;
};

TEST_F(WebProgress, AClearIsKeptOnlyOnceTheServiceHasIt) {
  auto progress = Loaded();
  EXPECT_THAT(Asked(MsgType::WUZZ_TESSLO2_STEM_GA_LIST_ALL_REQ),
              ElementsAre(fmt::format(R"({{"msgType":2611,{}}})", signedBy)));
  std::vector<int> lessons;
  for (const LessonDataInfo& lesson : progress->DataInfo().lessonDataInfos) {
    lessons.push_back(lesson.id);
  }
  // The lessons keep the order of the lesson table and are not sorted by id.
  EXPECT_THAT(lessons, ElementsAre(7, 8, 3));

  ASSERT_TRUE(Clear(*progress, 701));
  // The second clear of 701 completes without a request, so the journal below holds just one.
  ASSERT_TRUE(Clear(*progress, 701));
  EXPECT_THAT(
      Asked(MsgType::WUZZ_TESSLO2_STEM_GA_COMPLETE_EXERCISE_REQ),
      ElementsAre(fmt::format(R"({{"msgType":2613,{},"exerciseId":701,"dateTime":0}})", signedBy)));
  EXPECT_FALSE(GlobalStateData::IsTutorial());

  // The next kid change finds it on the service.
  progress = Loaded();
  EXPECT_TRUE(progress->DataInfo().GetDataInfo(7)->IsClearExercise(701));
  EXPECT_FALSE(progress->DataInfo().GetDataInfo(7)->IsClearExercise(702));

  const Completion<> replayed;
  // A replay is reset on the service too. The topicMid 1 in the request is the default topic that
  // Pick left in GlobalStateData, and the fresh load afterwards finds no clears.
  progress->TryContent(*progress->DataInfo().GetDataInfo(7), replayed);
  ASSERT_TRUE(Await(replayed));
  EXPECT_THAT(
      Asked(MsgType::WUZZ_TESSLO2_STEM_GA_LESSON_INIT_REQ),
      ElementsAre(fmt::format(R"({{"msgType":2617,{},"topicMid":1,"lessonId":7}})", signedBy)));
  EXPECT_THAT(Loaded()->DataInfo().GetDataInfo(7)->exerciseClears, IsEmpty());

  progress->FinishLesson();
  // Finishing twice leaves 1: the preference is a mark for the lesson, not a count.
  progress->FinishLesson();
  EXPECT_EQ(Storage::Preferences().GetInt("FinishedLesson_7"), 1);
}

TEST_F(WebProgress, AClearThatDidNotArriveIsAskedAgain) {
  auto progress = Loaded();
  // The fault meets one request; the repeated one gets through.
  Service().AddFault(
      {.msgType = MsgType::WUZZ_TESSLO2_STEM_GA_COMPLETE_EXERCISE_REQ, .status = 500});
  SmallCourse::Pick(7, 702);
  const Completion<> cleared;
  progress->ClearContent(cleared);
  app->WaitText(ToLocalizedText("DNS_FAILURE_RECONNECT"));
  // While the box is up the exercise is not marked and the completion stays open, so the caller
  // cannot go on with a clear that the service lacks.
  EXPECT_FALSE(progress->DataInfo().GetDataInfo(7)->IsClearExercise(702));
  EXPECT_FALSE(cleared.IsDone());

  app->WaitAndTap(ToLocalizedText("COMMON_YES"));
  ASSERT_TRUE(Await(cleared));
  EXPECT_TRUE(progress->DataInfo().GetDataInfo(7)->IsClearExercise(702));
  // The journal counts the refused request as well as the repeated one.
  EXPECT_EQ(Asked(MsgType::WUZZ_TESSLO2_STEM_GA_COMPLETE_EXERCISE_REQ).size(), 2u);
  app->TakeErrors();
}

TEST_F(WebProgress, AKidThatTheAccountNoLongerHoldsEndsInTheBoxWhoseRestartListsTheKidsAgain) {
  // The online edition's kids are the account's own list, which the restart fetches anew.
  Service().AddFault({.msgType = MsgType::WUZZ_TESSLO2_STEM_GA_LIST_ALL_REQ,
                      .errCode = ErrCode::PROFILE_NOT_FOUND});
  // Loaded() cannot be used here, as it expects the load to complete, and this one stays open
  // behind the box.
  auto progress = std::make_shared<WebDataController>();
  AppManager::instance->dataController = progress;
  const Completion<> loaded;
  progress->Load(loaded);
  app->WaitText(ToLocalizedText("PROFILE_NOT_FOUND"));
  EXPECT_EQ(AppManager::instance->dataController, progress);
  EXPECT_FALSE(loaded.IsDone());
  app->TakeErrors();
}

}  // namespace
}  // namespace tesslo
