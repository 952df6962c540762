/*
 * Plays the sticker quiz from launch to result with a simulated mouse, and checks what the screen
 * shows against what the learning service receives. A typical test starts the app, notes the
 * length of the journal, opens an exercise through the loading scene, drags stickers and then
 * reads just the events added since. The fixture finds stickers in the live scene and turns them
 * into window positions. `Expected` has to be called before the drop it describes, because it
 * reads the question the game is on at that moment. `AnswerAll` pairs the two for each question
 * that is left, up to the outro.
 */
#include <fmt/format.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/stickerquiz/sticker_quiz_game_manager.h"
#include "games/stickerquiz/sticker_quiz_objects.h"
#include "tests/support/app_test.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"

namespace tesslo {
namespace {

using State = StickerQuizGameManager::StickerState;
using testing::ElementsAre;

constexpr int kSeaLesson = 804;
constexpr int64_t kSea = 80403;
// The woods are opened under this lesson and content id too, so their result is expected with the
// farm's ids and differs only in the exercise.
constexpr int kFarmLesson = 902;
constexpr int64_t kFarm = 90203;

/// Plays the sticker quiz by dragging stickers with the mouse, where they are seen.
class StickerQuizGame : public AppTest {
 protected:
  // The exercise number also names the bundle: 20004 asks for `StickerQuiz_20004` beside the
  // scene's own.
  void OpenQuiz(int lesson, int64_t content, int exercise) {
    OpenThroughLoading(
        *app, {.lesson = lesson,
               .exercise = {content, ExerciseType::tesslo2_stem_sticker_quiz, exercise},
               .scene = SceneLevel::Exercise_StickerQuiz,
               .bundles = {"StickerQuiz_scene", "StickerQuiz_" + std::to_string(exercise)}});
  }
  /// The woods, which have no set of their own and play the scene's.
  void OpenWoods() { OpenQuiz(kFarmLesson, kFarm, 30001); }
  void OpenSea() { OpenQuiz(kSeaLesson, kSea, 20004); }
  void OpenFarm() { OpenQuiz(kFarmLesson, kFarm, 20006); }

  // Dereferences the instance unchecked, so call it only while the quiz scene is alive, and read
  // what is needed before going back.
  static StickerQuizGameManager& Game() { return *StickerQuizGameManager::Instance; }
  // Looks at the instance first, because `StepUntil` polls this while the scene may not be there
  // yet.
  static bool IsIdle() { return StickerQuizGameManager::Instance && Game().State() == State::Idle; }
  /// Where an object is seen, in window pixels from the top left.
  static Vec2 Seen(const Object& object) {
    // Screen rects count y from the bottom and the mouse from the top, in a window 720 pixels
    // high: a centre at y 200 is pressed at 520. An object without a rect gets a default one, so
    // the mistake shows only where the position is used.
    const Rect rect = ScreenRectOf(object).value_or(Rect{});
    return {rect.Center().x, 720 - rect.Center().y};
  }
  /// A sticker in the box, not a dragged copy.
  static StickerQuiz2DObject* Sticker(const std::string& name) {
    // The enabled flag tells the box's sticker from a copy of the same name. No match gives null,
    // so callers that don't check must pass a name that is on offer.
    for (auto* sticker : Scenes::FindAll<StickerQuiz2DObject>()) {
      if (sticker->IsEnabled() && sticker->GetStickerName() == name) return sticker;
    }
    return nullptr;
  }
  static std::string WrongSticker() {
    // Takes the first name on offer that is not the answer, or an empty string if there is none.
    // Ask again after each question, since the answer changes.
    for (const std::string& name : Game().RandomInfo()) {
      if (name != Game().GetCurrentQuizString()) return name;
    }
    return {};
  }
  /// Drags the sticker onto the question mark, or to the middle of the place, and lets it land.
  void DragSticker(const std::string& name, bool ontoQuestionMark = true) {
    // A press made before the game is idle would be refused. A failed assertion leaves only this
    // helper; the calling test runs on.
    ASSERT_TRUE(app->StepUntil(IsIdle, 30));
    StickerQuiz2DObject* sticker = Sticker(name);
    ASSERT_NE(sticker, nullptr) << name;
    const Vec2 to = ontoQuestionMark ? Seen(*Game().QuestionMark()) : Vec2(640, 400);
    app->Drag(Seen(sticker->Owner()), to, 0.4);
    // Enough for the release to be handled, yet short enough that a wrong sticker is still on its
    // way back when the caller looks.
    app->Step(0.1);
  }
  /// What the record of this drop should say, but for its path.
  static std::string Expected(const std::string& answer, bool isCorrect) {
    // Compared as text, so the order of the keys counts as much as the values. Doubled braces
    // print as single ones. Questions are numbered from 1 in the record: `QuizNumber()` 0 gives a
    // `lineUp` of 1.
    return fmt::format(R"({{"randomInfo":{},"lineUp":{},"question":"{}","answer":"{}",)"
                       R"("isCorrect":{}}})",
                       Json(Game().RandomInfo()).dump(), Game().QuizNumber() + 1,
                       Game().GetCurrentQuizString(), answer, isCorrect);
  }
  /// Answers every question rightly up to the outro, noting what each record should say.
  void AnswerAll(std::vector<std::string>& expected, const std::string& midwayShot = "",
                 const std::string& finaleShot = "") {
    // Goes on from the current question, so a test may make wrong drops first: they do not advance
    // the quiz.
    while (Game().QuizNumber() < static_cast<int>(Game().QuizList().size())) {
      ASSERT_TRUE(app->StepUntil(IsIdle, 40));
      const std::string keyword = Game().GetCurrentQuizString();
      expected.push_back(Expected(keyword, true));
      const int before = Game().QuizNumber();
      DragSticker(keyword);
      // `before` counts from 0, so the shot is of the second question, 2.2 seconds after its
      // sticker was dropped.
      if (!midwayShot.empty() && before == 1) {
        app->Step(2.2);
        Shot(midwayShot);
      }
      // Without this wait the loop could meet the same question again and note a second record for
      // it.
      ASSERT_TRUE(app->StepUntil([&] { return Game().QuizNumber() > before; }, 20));
    }
    if (!finaleShot.empty()) {
      // The outro ends the wait too, so a finale that has already passed does not fail the test.
      ASSERT_TRUE(
          app->StepUntil([] { return Scenes::FindObject("Complete") || ExerciseOutroIsUp(); }, 30));
      app->Step(0.4);
      Shot(finaleShot);
    }
    ASSERT_TRUE(app->StepUntil(ExerciseOutroIsUp, 30));
    app->Step(0.6);
  }
  /// The answer without its path, having checked that the path is there.
  static std::string WithoutLine(const std::string& specific) {
    Json answer = Json::parse(specific);
    // Indexing a missing `line` adds it as null, which fails this check with the whole answer
    // printed instead of throwing.
    EXPECT_TRUE(answer["line"].is_array() && !answer["line"].empty()) << specific;
    for (const Json& point : answer["line"]) EXPECT_TRUE(point["x"].is_string()) << specific;
    // The points depend on how the mouse moved frame by frame, so they are dropped and the rest is
    // left for an exact comparison.
    answer.erase("line");
    return answer.dump();
  }
  static std::vector<std::string> WithoutLines(const std::vector<std::string>& answers) {
    std::vector<std::string> stripped;
    stripped.reserve(answers.size());
    for (const std::string& answer : answers) stripped.push_back(WithoutLine(answer));
    return stripped;
  }
  static std::string Result(int64_t content, int lesson, int subject, int exercise,
                            bool isComplete) {
    // The percentage goes in as text to fix its spelling. It is all or nothing: leaving after one
    // right answer still gives 0.0.
    return fmt::format(
        R"({{"msgType":5403,"sessionId":"","contentsMid":{},"subjectMid":{},"lessonId":{},)"
        R"("contentTypeMid":58,"contentId":{},"exercisePercentage":{},"isCompleted":{},)"
        R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""}})",
        content, subject, lesson, exercise, isComplete ? "1.0" : "0.0", isComplete);
  }
  // The clear saved here is what lets the next run skip the tutorial. It starts the app itself, so
  // call it before the test's own `Start`. The expected records are thrown away.
  void ClearFarmInAnEarlierRun() {
    InEarlierRun([&] {
      Start();
      app->Home();
      OpenFarm();
      std::vector<std::string> expected;
      AnswerAll(expected);
      app->Tap("Done");
      app->WaitScene("MainScene");
    });
  }
};

// Five records are due: a wrong sticker, a drop off the mark and three right answers. The drag
// tried during the tutorial must add none.
TEST_F(StickerQuizGame, TheSeaIsTaughtThenEveryAnimalComesOutWithAWrongDropAndAMissOnTheWay) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  OpenSea();
  app->WaitText("Who lives in the sea? Drag the right sticker onto the question mark!");
  app->Step(1);
  Shot("sea_intro");

  // The hand shows the way; meanwhile the stickers take no press.
  const auto handShows = [] {
    const Object* hand = Scenes::FindObject("Hand");
    return hand && hand->IsActiveInTree();
  };
  ASSERT_TRUE(app->StepUntil(handShows, 60));
  ASSERT_TRUE(Game().IsTutorial());
  // Read while the tutorial shows it; it can be compared only at the end, when the records tell
  // the order of the questions.
  const std::string taught = Scenes::FindObject("Name")->Get<Image>()->sprite->name;
  app->Step(0.8);
  Shot("sea_tutorial");
  const std::vector<std::string> shown = Game().RandomInfo();
  app->Drag(Seen(Sticker(shown[0])->Owner()), Seen(*Game().QuestionMark()), 0.3);
  EXPECT_FALSE(Sticker(shown[0])->IsLifted());

  // The first question: a wrong sticker flies back, one dropped on the sea goes back too.
  ASSERT_TRUE(app->StepUntil(IsIdle, 60));
  EXPECT_FALSE(Game().IsTutorial());
  std::vector<std::string> expected;
  const std::string wrong = WrongSticker();
  expected.push_back(Expected(wrong, false));
  DragSticker(wrong);
  EXPECT_EQ(Game().State(), State::Play) << "busy while the sticker flies back";
  Shot("sea_wrong");
  ASSERT_TRUE(app->StepUntil(IsIdle, 10));
  // This may happen to be the right sticker, but dropped away from the question mark it counts as
  // wrong all the same. The quiz is still on its first question here.
  const std::string missed = Game().RandomInfo()[0];
  expected.push_back(Expected(missed, false));
  DragSticker(missed, false);
  AnswerAll(expected, "sea_reveal", "sea_all");
  EXPECT_TRUE(app->Shows("Splash! Every sea friend came out to play.") ||
              app->Shows("You found them all. The sea says thank you!"));
  Shot("sea_end");
  app->Tap("Done");
  app->WaitScene("MainScene");

  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  ExpectAnswerOrders(events, "Exercise_StickerQuiz");
  const std::vector<std::string> answers = Specifics(events, "action_response");
  EXPECT_EQ(WithoutLines(answers), expected);
  // Stops on a wrong count, because `asked[1]` below needs at least two right answers.
  ASSERT_EQ(answers.size(), 5u);
  // Each keyword once, the taught one too, with its place in the order.
  std::vector<std::string> asked;
  // Starts at 2 to pass over the two wrong drops.
  for (size_t i = 2; i < answers.size(); ++i) asked.push_back(Json::parse(answers[i])["question"]);
  EXPECT_THAT(asked, testing::UnorderedElementsAre("fish", "whale", "turtle"));
  // If the questions came as whale, fish, turtle, the tutorial must have shown `sea_text_fish`.
  EXPECT_EQ(taught, "sea_text_" + asked[1]) << "the tutorial shows the middle one";
  EXPECT_EQ(Scrub(events.back()), Result(kSea, kSeaLesson, 21, 20004, true));
}

TEST_F(StickerQuizGame, OnceClearedTheFarmGoesStraightToItsQuestionsAndEndsWithEveryAnimal) {
  ClearFarmInAnEarlierRun();
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  OpenFarm();
  ASSERT_TRUE(app->StepUntil(IsIdle, 60));
  EXPECT_FALSE(Game().IsTutorial());
  EXPECT_FALSE(Scenes::FindObject("Hand"));
  Shot("farm_start");
  // Left alone, the question comes again and the stickers pulse, ending a little smaller.
  app->Step(5.2);
  // Makes 5.9 seconds without input since the game became idle, by which time the pulse has left
  // the stickers at 0.9 of their size.
  app->Step(0.7);
  for (const std::string& name : Game().RandomInfo()) {
    EXPECT_NEAR(Sticker(name)->Owner().LocalScale().x, 0.9f, 1e-3) << name;
  }
  // The keyword's name says the question again.
  app->Tap(Seen(*Scenes::FindObject("Speaker")));
  EXPECT_THAT(Specifics(ReceivedLearningEvents(*app, Service(), earlier), "audio_played"),
              testing::Contains(testing::HasSubstr(Game().GetCurrentQuizString())));
  std::vector<std::string> expected;
  const std::string wrong = WrongSticker();
  expected.push_back(Expected(wrong, false));
  DragSticker(wrong);
  // With the set off the middle of the place, the puff still goes where the animal stands in it.
  Object& space = *Scenes::FindObject("Space3D");
  // The shift makes local and world positions differ, so a puff placed by world position would be
  // 3 off in the comparison below.
  space.SetLocalPosition(Vec3(3, 0, 0));
  AnswerAll(expected, "farm_mid", "farm_all");
  const std::vector<int>& order = Game().QuizList();
  // The next-to-last entry of the order: for 2, 0, 1 that is child 0. `order` refers to the game's
  // own list, so this must come before Done closes the scene.
  const Object& left = space.Child(0).Child(order[order.size() - 2]);
  EXPECT_EQ(Scenes::FindObject("HideBomb", Search::All)->LocalPosition(),
            left.LocalPosition() - Vec3(0, 0, 5));
  Shot("farm_end");
  app->Tap("Done");
  app->WaitScene("MainScene");

  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  EXPECT_EQ(WithoutLines(Specifics(events, "action_response")), expected);
  EXPECT_EQ(Scrub(events.back()), Result(kFarm, kFarmLesson, 21, 20006, true));
}

TEST_F(StickerQuizGame, APressThatTheGameRefusesNeitherMovesAStickerNorRecords) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  OpenWoods();
  ASSERT_TRUE(app->StepUntil(IsIdle, 90));
  Shot("woods_question");
  // Pressed again while it flies back from a wrong drop, the sticker keeps its flight.
  const std::string wrong = WrongSticker();
  // Taken before the drag, while the sticker still lies in its place; the second press is aimed
  // there.
  const Vec2 home = Seen(Sticker(wrong)->Owner());
  std::vector<std::string> expected{Expected(wrong, false)};
  DragSticker(wrong);
  app->Drag(home, Seen(*Game().QuestionMark()), 0.2);
  EXPECT_EQ(Game().State(), State::Play);
  ASSERT_TRUE(app->StepUntil(IsIdle, 5));
  EXPECT_FALSE(Sticker(wrong)->IsLifted());
  // After a right drop, neither the sticker left behind nor another one lifts.
  const std::string keyword = Game().GetCurrentQuizString();
  const Vec2 right = Seen(Sticker(keyword)->Owner());
  expected.push_back(Expected(keyword, true));
  DragSticker(keyword);
  // What lies on the mark is a separate object named after the original, which stays in the box
  // and can be pressed again.
  const Object* copy = Scenes::FindObject(Sticker(keyword)->Owner().name + "Copy");
  ASSERT_NE(copy, nullptr);
  const Vec3 onTheMark = copy->WorldPosition();
  app->Drag(right, Vec2(640, 400), 0.2);
  app->Drag(Seen(Sticker(WrongSticker())->Owner()), Seen(*Game().QuestionMark()), 0.2);
  // An unmoved copy shows that neither press took hold of it, and the busy state that neither
  // started a new turn.
  EXPECT_EQ(copy->WorldPosition(), onTheMark);
  EXPECT_EQ(Game().State(), State::Play);
  ASSERT_TRUE(app->StepUntil([] { return Game().QuizNumber() == 1; }, 10));
  app->Key("Escape");
  app->WaitScene("MainScene");

  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  EXPECT_EQ(WithoutLines(Specifics(events, "action_response")), expected);
  EXPECT_EQ(Scrub(events.back()), Result(kFarm, kFarmLesson, 21, 30001, false));
}

TEST_F(StickerQuizGame, BackWorksOnceAtAnyMomentAndRecordsAnUnfinishedResult) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  // In the intro, with a sticker held, and while an animal comes out.
  for (int moment = 0; moment < 3; ++moment) {
    SCOPED_TRACE(moment);
    OpenSea();
    if (moment == 0) {
      app->Step(1);
      app->Key("Escape");
    } else {
      // Leaving early does not clear the sea, so each visit may go through the tutorial again;
      // hence the long limit.
      ASSERT_TRUE(app->StepUntil([] { return IsIdle() && !Game().IsTutorial(); }, 90));
      const std::string keyword = Game().GetCurrentQuizString();
      if (moment == 1) {
        app->Press(Seen(Sticker(keyword)->Owner()));
        app->MoveTo(Vec2(640, 300), 0.2);
        app->Key("Escape");
        // Let go only after the way back was taken, which must not count as a drop.
        app->Release();
      } else {
        DragSticker(keyword);
        app->Step(1.5);
        app->Tap("Back");
        // A second tap that closed the exercise again would make four `unit_close` events of the
        // three expected below.
        app->Tap("Back");
      }
    }
    app->WaitScene("MainScene");
    app->Step(1);
  }
  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  EXPECT_EQ(Specifics(events, "unit_close").size(), 3u);
  std::vector<std::string> results;
  for (const Json& event : events) {
    if (event["msgType"] == 5403) results.push_back(Scrub(event));
  }
  const std::string unfinished = Result(kSea, kSeaLesson, 21, 20004, false);
  EXPECT_THAT(results, ElementsAre(unfinished, unfinished, unfinished));
  // Only the drop that was made is recorded: the held sticker never landed.
  EXPECT_EQ(Specifics(events, "action_response").size(), 1u);
}

TEST_F(StickerQuizGame, AnExerciseWithoutARowGoesBackAndRecordsNothing) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  // Launched by hand, because `OpenQuiz` would also ask for a bundle named after the exercise.
  OpenThroughLoading(*app, {.lesson = kFarmLesson,
                            .exercise = {kFarm, ExerciseType::tesslo2_stem_sticker_quiz, 20005},
                            .scene = SceneLevel::Exercise_StickerQuiz,
                            .bundles = {"StickerQuiz_scene"}});
  app->WaitScene("MainScene");
  EXPECT_THAT(app->TakeErrors(), testing::Contains("MasterInfoTesslo2StemStickerquiz is null."));
  for (const Json& event : ReceivedLearningEvents(*app, Service(), earlier)) {
    EXPECT_NE(event["msgType"], 5403);
  }
}

TEST_F(StickerQuizGame, RandomTapsAndDragsLeaveItPlayableToTheEnd) {
  Start();
  app->Home();
  // Random input may leave the quiz at any moment, so this is asked again before `Game()` is used.
  const auto inGame = [] {
    return Scenes::IsLoaded("Exercise_StickerQuiz") && !Scenes::IsPending() &&
           StickerQuizGameManager::Instance;
  };
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    round == 1 ? OpenSea() : OpenWoods();
    // The rounds last at most 12, 20 and 28 seconds. One that gets that far is paused and resumed
    // once, after its seventh second.
    for (int second = 0; second < 12 + 8 * round && inGame(); ++second) {
      app->Monkey(1);
      if (second == 6) app->PauseAndResume();
    }
    // Unless the monkey left, the child can still finish.
    if (inGame() && !ExerciseOutroIsUp() && !Game().IsComplete()) {
      std::vector<std::string> expected;
      // Reaching the outro is the whole check here; the records are not compared, since the random
      // drops are unknown.
      AnswerAll(expected);
    }
    ASSERT_TRUE(BackToTheTopics(*app));
  }
}

}  // namespace
}  // namespace tesslo
