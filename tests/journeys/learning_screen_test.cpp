/*
 * Tests the learning screen for a guest child and for a signed-in one whose clears go to the
 * service. The lesson is chosen through the static GlobalStateData ids, which must be set before
 * AppManager changes the scene; the tests then read the scene by object name. Exercises are
 * cleared straight on the data controller, without playing them, and the scene is loaded or
 * reloaded afterwards to show the result. Along with buttons and pictures, the checks cover stored
 * preferences, progress entries and the messages in the service's journal.
 */
#include <regex>

#include "app/launch.h"
#include "content/bundles/assetbundle_manager.h"
#include "content/masterdata/master_data.h"
#include "engine/device/device.h"
#include "engine/render/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/store/storage.h"
#include "engine/ui/image.h"
#include "learning/data_controller.h"
#include "learning/learning_manager.h"
#include "learning/web_data_controller.h"
#include "profiles/profile_manager.h"
#include "service/messages/lesson_messages.h"
#include "shell/app_manager.h"
#include "shell/boot/loading_manager.h"
#include "shell/global_state_data.h"
#include "tests/support/managers_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

/// An object by its name and the path below it.
Object& Find(const std::string& name, const std::string& below = "") {
  // Objects that are not active are found too. The tests rely on this when they ask whether a
  // hidden picture is active.
  Object* object = Scenes::FindObject(name, Search::All);
  if (object && !below.empty()) object = object->FindChild(below);
  // Throwing lets the function return a reference, so callers need no null check and a missing
  // object ends the test with its name in the message.
  if (!object) throw std::runtime_error(name + "/" + below + " is not there");
  return *object;
}

/// A guest child on the learning screen of a numbers lesson, come there from the topic screen.
class LearningScreen : public AppTest {
 protected:
  void Open(int lessonId) {
    SetDevice(R"({"language":"en","id":"device-1"})");
    Start();
    app->Home();
    // The three ids select the lesson and must be set before the scene change. Lessons 801 to 804,
    // which the tests visit, belong to the same subject and group.
    GlobalStateData::subjectID = 8;
    GlobalStateData::subjectGroupID = 21;
    GlobalStateData::lessonID = lessonId;
    AppManager::instance->NextSceneChange(SceneLevel::LearningScene);
    app->WaitScene("LearningScene");
    app->Step(0.5);
  }

  /// Until the result popup has come in whole.
  void ShowsResult() {
    app->WaitTappable("Replay");
    app->Step(0.5);
  }

  // Looks the controller up on each call. AppManager must exist and hold one, since neither
  // pointer is checked.
  static IDataController& Progress() { return *AppManager::instance->dataController; }

  /// Clears each exercise of the lesson as the exercise frame does at its end.
  static void Clear(int lessonId, std::initializer_list<int64_t> contentIds) {
    for (const int64_t contentId : contentIds) {
      // ClearContent is called without arguments and works on these globals, so they are set again
      // for each exercise. They keep the last values afterwards.
      GlobalStateData::lessonID = lessonId;
      GlobalStateData::exerciseInfo = {contentId, ExerciseType::tesslo_balloon_pop, 3};
      Progress().ClearContent();
    }
  }

  // Empty when the image shows no sprite. A button without an Icon child is an error, as Find
  // throws.
  static std::string IconOf(const std::string& button) {
    Object* object = &Find(button, "Icon");
    const Sprite* sprite = object ? object->Require<Image>().ShownSprite() : nullptr;
    return sprite ? sprite->name : "";
  }

  /// The learning events on the wire, with their times taken out.
  std::vector<std::string> Events() {
    std::vector<std::string> events;
    for (const std::string& body : Service().Journal()) {
      // The message type is expected as the first field of the body, which lets a plain prefix
      // pick out the events.
      if (!body.starts_with(R"({"msgType":5501)")) continue;
      // The time differs between runs, so for example "timestamp":1234 becomes "timestamp":0 and
      // the whole body can be compared with a literal.
      events.push_back(
          std::regex_replace(body, std::regex(R"("timestamp":\d+)"), R"("timestamp":0)"));
    }
    return events;
  }
};

TEST_F(LearningScreen, ShowsTheReleasedGamesInTheirPlacesAndCountsTheOnesToCome) {
  Open(801);
  EXPECT_TRUE(app->Shows("Balloon numbers"));
  // The tracing game is not out yet: its place stays empty.
  EXPECT_TRUE(app->CanTap("Exercise1"));
  // Exercise2 keeps its place: the third game stays behind Exercise3 and does not move up into the
  // gap.
  EXPECT_FALSE(app->CanTap("Exercise2"));
  EXPECT_TRUE(app->CanTap("Exercise3"));
  EXPECT_FALSE(app->CanTap("Exercise4"));
  EXPECT_EQ(IconOf("Exercise1"), "learning_btn_21_34_Exercise_BalloonPop");
  EXPECT_EQ(IconOf("Exercise3"), "learning_btn_21_34_Exercise_BalloonPop");
  const Image& soon = Find("ComingSoon", "Picture").Require<Image>();
  EXPECT_TRUE(soon.Owner().IsActiveInTree());
  // The sprite's name ends in 1, and one game of this lesson is still to come.
  EXPECT_EQ(soon.sprite->name, "learning_btn_cs_1");
  Shot("balloon_lesson");
  // The first lesson of the topic has nothing before it.
  EXPECT_FALSE(app->CanTap("PrevLesson"));
  EXPECT_TRUE(app->CanTap("NextLesson"));

  // A lesson of one game has nothing to come.
  app->Tap("NextLesson");
  app->WaitScene("LearningScene");
  app->Step(0.5);
  EXPECT_TRUE(app->Shows("Count to ten"));
  Shot("review_lesson");
  EXPECT_EQ(IconOf("Exercise1"), "learning_btn_21_34_Exercise_NumbersReview");
  // Find succeeds here, so the picture exists in the scene and is merely hidden.
  EXPECT_FALSE(Find("ComingSoon", "Picture").IsActiveInTree());
  EXPECT_TRUE(app->CanTap("PrevLesson"));
}

TEST_F(LearningScreen, TheLessonsBeforeAndAfterComeFromTheTopicAndGetTheirEntry) {
  Open(803);
  EXPECT_TRUE(app->Shows("Adding up"));
  // Every game of it is out.
  for (const char* button :
       {"Exercise1", "Exercise2", "Exercise3", "Exercise4", "Exercise5", "Exercise6"}) {
    EXPECT_TRUE(app->CanTap(button)) << button;
  }
  EXPECT_FALSE(Find("ComingSoon", "Picture").IsActiveInTree());
  // Takes away any entry lesson 804 may have. Without this the check after the tap could pass
  // although the button had made no entry.
  Progress().DataInfo().DeleteDataInfo(804);

  app->Tap("NextLesson");
  app->WaitScene("LearningScene");
  app->Step(0.5);
  EXPECT_TRUE(app->Shows("Draw the numbers"));
  EXPECT_EQ(GlobalStateData::lessonID, 804);
  EXPECT_TRUE(Progress().DataInfo().IsDataInfo(804));
  // The topic's last lesson leads nowhere further, not into the next topic.
  EXPECT_FALSE(app->CanTap("NextLesson"));
  app->Tap("PrevLesson");
  app->WaitScene("LearningScene");
  app->Step(0.5);
  // The id follows the button back as well: 803 to 804 with NextLesson and to 803 with PrevLesson.
  EXPECT_EQ(GlobalStateData::lessonID, 803);
}

TEST_F(LearningScreen, AComingSoonButtonSaysSoAndLaunchesNothing) {
  Open(801);
  // A layout may show a button whose game is not out yet.
  Object& second = Find("Exercise2");
  // Forces the empty place to show its button, since the screen hides it for a game that is not
  // released.
  second.SetActive(true);
  app->StepFrame();
  app->Tap("Exercise2");
  app->WaitText("Coming soon! This game is still being made.");
  app->Tap("OK");
  app->Step(0.5);
  EXPECT_EQ(AppManager::instance->GetCurrentScene(), SceneLevel::LearningScene);
  // An ExerciseInfo equal to a fresh one means that the tap did not even choose an exercise.
  EXPECT_EQ(GlobalStateData::exerciseInfo, ExerciseInfo{});
}

TEST_F(LearningScreen, ABalloonButtonOpensItsGameThroughTheLoadingSceneAndSaysSoOnTheWire) {
  Open(801);
  app->Tap("Exercise1");
  // The game's scenes come in a bundle, and the loading scene asks before it downloads.
  app->WaitAndTap("Pair/Yes");
  EXPECT_EQ(GlobalStateData::exerciseInfo,
            (ExerciseInfo{80101, ExerciseType::tesslo_balloon_pop, 1}));
  EXPECT_EQ(GlobalStateData::masterdata_version, 1);
  app->WaitScene("Exercise_BalloonPop");
  EXPECT_EQ(AppManager::instance->GetCurrentScene(), SceneLevel::Exercise_BalloonPop);
  EXPECT_TRUE(AssetbundleManager::IsLoadedBundle("BalloonPop_Scenes"));
  // The event may follow the scene by some frames, so the test waits for it before comparing.
  EXPECT_TRUE(app->StepUntil([&] { return !Events().empty(); }));
  // The account id of a guest is DEVICE_ID_ and the id given to SetDevice in Open. Doubled braces
  // in the literal are how fmt writes a single one. ElementsAre also rules out a second event.
  EXPECT_THAT(Events(),
              ElementsAre(fmt::format(
                  R"({{"msgType":5501,"accId":"DEVICE_ID_device-1","profId":"{}","sessionId":"",)"
                  R"("contentsMid":80101,"subjectMid":8,"lessonId":801,"contentTypeMid":34,)"
                  R"("contentId":1,"timestamp":0,"specificField":"","version":1,)"
                  R"("appID":"{}","eventName":"unit_open"}})",
                  ProfileManager::CurrentProfileId(), GlobalStateData::appIdentificationMid)));
}

TEST_F(LearningScreen, TheResultShowsOnceAfterTheLessonIsClearedAndAgainAfterAReplay) {
  Open(801);
  EXPECT_FALSE(app->CanTap("Replay"));
  // These are the lesson's two released games. Clearing them is enough for the result; 80102,
  // which is not out, does not hold it back.
  Clear(801, {80101, 80103});
  // The screen is already open, so it has to be loaded again to show the clears made behind its
  // back.
  AppManager::instance->ReloadCurrentScene();
  ShowsResult();
  app->Tap("Replay");
  // The lesson starts over.
  app->Step(0.5);
  EXPECT_FALSE(app->CanTap("Replay"));
  // A replay must undo three things: the star on the button, the clear in the lesson's entry and
  // the mark that the popup was shown. If the mark stayed, the second result could not appear.
  EXPECT_FALSE(Find("Exercise1", "Cleared").IsActiveInTree());
  EXPECT_FALSE(Progress().DataInfo().GetDataInfo(801)->IsClearLesson());
  EXPECT_EQ(Storage::Preferences().GetInt("QuizResultPopupShow_801"), 0);

  Clear(801, {80101, 80103});
  AppManager::instance->ReloadCurrentScene();
  ShowsResult();
  EXPECT_TRUE(app->Shows("You did it!"));
  Shot("result");
  // Set once the popup has been shown; on the next visit the lesson is still cleared but the popup
  // stays away.
  EXPECT_EQ(Storage::Preferences().GetInt("QuizResultPopupShow_801"), 1);
  app->Tap("Main");
  app->WaitScene("MainScene");

  // Coming back shows the gold stars, and not the popup.
  AppManager::instance->NextSceneChange(SceneLevel::LearningScene);
  app->WaitScene("LearningScene");
  // A full second gives a popup time to come in, so that its absence below means something.
  app->Step(1);
  Shot("cleared");
  EXPECT_FALSE(app->CanTap("Replay"));
  EXPECT_TRUE(Find("Exercise1", "Cleared").IsActiveInTree());
  EXPECT_TRUE(Find("Exercise3", "Cleared").IsActiveInTree());
}

TEST_F(LearningScreen, LeavingAtAnyMomentIsSafe) {
  Open(801);
  app->Monkey(30);
}

TEST_F(LearningScreen, OpenTapsTheExercisesButtonAndRefusesWhatNoButtonLeadsTo) {
  Open(801);
  // Turns a refusal into its text so that it can be compared; an empty string means that the
  // exercise opened. Errors of other types pass through and end the test.
  const auto refusal = [&](int64_t contentId) {
    try {
      app->Open(contentId, 1);
    } catch (const DriveError& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  // Three different reasons: 1 is in no content row, 80102 is in this lesson but not released, and
  // 80201 is a game of another lesson.
  EXPECT_EQ(refusal(1), "no content row 1");
  EXPECT_EQ(refusal(80102), "80102 is not released");
  EXPECT_THAT(refusal(80201), testing::StartsWith("the learning screen shows another lesson"));

  // The second balloon game sits behind the third button, past the gap.
  app->Open(80103);
  // The last number counts the balloon games, not the buttons: 80103 sits behind Exercise3 but is
  // number 2, as the game between them is of another kind.
  EXPECT_EQ(GlobalStateData::exerciseInfo,
            (ExerciseInfo{80103, ExerciseType::tesslo_balloon_pop, 2}));
  EXPECT_TRUE(Scenes::IsLoaded("Exercise_BalloonPop"));
}

}  // namespace
}  // namespace tesslo

namespace tesslo {
namespace {

/// A signed-in kid, whose progress the web service keeps.
class SignedInLearningScreen : public ManagersTest {
 protected:
  // The order matters: the sign-in gives the access token, the profiles are started next, and
  // progress is loaded last. Each asynchronous step is awaited before the next one begins.
  SignedInLearningScreen() {
    Open();
    UseService();
    SignIn("parent@example.com");
    const Completion<> started;
    Profiles().OnInitialize(started, {});
    EXPECT_TRUE(Await(started));
    MasterData::LoadFile(ContentFolder() + "/served/master/" + MasterData::FileName("prod"));
    // The intro has stored the icons, as it does at every start.
    AssetbundleManager::useAssetbundle = true;
    AssetbundleManager::assetBundles["exerciseicon"] =
        Bundle::Open(ContentFolder() + "/served/Android/exerciseicon");
    // The same controller is kept twice: AppManager holds it for the screen, and progress gives
    // the tests its own type, whose calls can be awaited.
    progress = std::make_shared<WebDataController>();
    AppManager::instance->dataController = progress;
    const Completion<> loaded;
    progress->Load(loaded);
    EXPECT_TRUE(Await(loaded));
    // The part that the signed requests share, to be put in after the message type. It can be
    // built only after the sign-in, when the token exists.
    signedBy = fmt::format(R"("accessToken":"{}","accountType":1,"profId":"sample-mia")",
                           CommonGlobalStateData::accessToken);
    GlobalStateData::subjectID = 8;
    GlobalStateData::subjectGroupID = 21;
    GlobalStateData::lessonID = 801;
  }

  void Clear(int64_t contentId, int exerciseId) {
    GlobalStateData::lessonID = 801;
    GlobalStateData::exerciseInfo = {contentId, ExerciseType::tesslo_balloon_pop, exerciseId};
    const Completion<> cleared;
    // Waiting for the reply here keeps two clears in a row from overlapping, so the journal has
    // them in the order of the calls.
    progress->ClearContent(cleared);
    EXPECT_TRUE(Await(cleared));
  }

  std::shared_ptr<WebDataController> progress;
  std::string signedBy;
};

TEST_F(SignedInLearningScreen, TheServiceKeepsTheClearsAndStartsTheLessonOverOnAReplay) {
  Clear(80101, 1);
  Clear(80103, 2);
  // exerciseId on the wire is the content id, 80101 or 80103, and not the 1 or 2 passed to Clear.
  EXPECT_THAT(
      Service().Journal(MsgType::WUZZ_TESSLO2_STEM_GA_COMPLETE_EXERCISE_REQ),
      ElementsAre(
          fmt::format(R"({{"msgType":2613,{},"exerciseId":80101,"dateTime":0}})", signedBy),
          fmt::format(R"({{"msgType":2613,{},"exerciseId":80103,"dateTime":0}})", signedBy)));
  AppManager::instance->NextSceneChange(SceneLevel::LearningScene);
  app->WaitScene("LearningScene");
  app->WaitTappable("Replay");
  app->Step(0.5);
  EXPECT_EQ(Storage::Preferences().GetInt("FinishedLesson_801"), 1);
  app->Tap("Replay");
  // The star goes only some frames after the tap, so it is waited for and not checked at once.
  EXPECT_TRUE(app->StepUntil([&] { return !Find("Exercise1", "Cleared").IsActive(); }));
  // The request resets the whole lesson at once, without naming exercises; topicMid carries the
  // subject id 8 set in the constructor.
  EXPECT_THAT(
      Service().Journal(MsgType::WUZZ_TESSLO2_STEM_GA_LESSON_INIT_REQ),
      ElementsAre(fmt::format(R"({{"msgType":2617,{},"topicMid":8,"lessonId":801}})", signedBy)));
}

}  // namespace
}  // namespace tesslo
