/*
 * Plays the jar sorting exercise by mouse and checks the tutorial hand, the speaking signs, the
 * sorting and the recorded learning events. Unlike a game that brings its things one by one, this
 * one has them all waiting when play begins, so Waiting shrinks with each right drop and SortAll
 * ends when it is empty. IsPlaying is the gate: tests wait for it before they drag, directly or
 * through HandShowsBeforePlay. Some tests first clear an exercise in an earlier run, because
 * whether the hand shows depends on what has been played before.
 */
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "games/sortingjar/sorting_jar_game_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"

namespace tesslo {
namespace {

constexpr int kLesson = 804;

/// Sorts the things into their homes by dragging them with the mouse.
class SortingJarGame : public AppTest {
 protected:
  // Exercise 101 gives 80401, the contentsMid expected in the result.
  static int64_t ContentOf(int exercise) { return 80400 + exercise % 100; }

  void OpenJar(int exercise) {
    OpenThroughLoading(*app,
                       {.lesson = kLesson,
                        .exercise = {ContentOf(exercise), ExerciseType::tesslo2_sort, exercise},
                        .scene = SceneLevel::Exercise_SortingJar,
                        .bundles = {"Exercise_SortingJar_Scene", "Exercise_SortingJar_Background",
                                    "sorting_" + std::to_string(exercise)}});
  }

  // Play has begun once the block that covers the screen is inactive and the hand is gone. The
  // block is searched for with Search::All because it is wanted in its inactive state; if it is
  // not there at all, the scene is not ready and the answer is false.
  static bool IsPlaying() {
    const Object* block = Scenes::FindObject("Block", Search::All);
    return block && !block->IsActiveInTree() && !Scenes::FindObject("Hand");
  }
  /// Where an object is seen, in window pixels from the top left.
  static Vec2 Seen(const Object& object) {
    const Rect rect = ScreenRectOf(object).value_or(Rect{});
    // Flips y from the bottom of the 720 high window to the top: a centre at 100 becomes 620.
    return {rect.Center().x, 720 - rect.Center().y};
  }
  static std::vector<SortingJarDragableObject*> Waiting() {
    std::vector<SortingJarDragableObject*> waiting;
    for (auto* thing : Scenes::FindAll<SortingJarDragableObject>()) {
      // A thing that went back after a wrong drop is not done, so it counts as waiting again.
      if (!thing->IsDone()) waiting.push_back(thing);
    }
    return waiting;
  }
  // With isOwn false this gives the first destination that is meant for another kind, which serves
  // for a wrong drop on purpose. Fields that are no destination are passed over. The result is
  // nullptr if nothing fits, and callers use it directly, so the kind must have a home in the open
  // exercise.
  static SortingJarField* HomeOf(const std::string& kind, bool isOwn = true) {
    for (auto* field : Scenes::FindAll<SortingJarField>()) {
      if (field->IsDestination() && (field->TargetName() == kind) == isOwn) return field;
    }
    return nullptr;
  }
  void Sort(SortingJarDragableObject& thing, const Object& to) {
    app->Drag(Seen(thing.Owner()), Seen(to), 0.4);
    // Gives the drop time to be accepted or sent back before IsDone or Waiting is read.
    app->Step(0.6);
  }
  void SortAll(const std::string& midwayShot = "") {
    // Taken once before the first drag: with 9 things the midway shot comes when 4 are left. An
    // empty name means no shot.
    const size_t half = Waiting().size() / 2;
    // The guard of 20 drags ends the loop if drops keep failing, and the check after it then
    // reports what is left.
    for (int guard = 0; guard < 20 && !Waiting().empty(); ++guard) {
      if (!midwayShot.empty() && Waiting().size() == half) Shot(midwayShot);
      SortingJarDragableObject& thing = *Waiting().front();
      Sort(thing, HomeOf(thing.MyName())->Owner());
    }
    EXPECT_TRUE(Waiting().empty());
  }
  static bool OutroIsUp() { return ExerciseOutroIsUp(); }
  bool HandShowsBeforePlay() {
    bool handShown = false;
    // The hand must be watched for during the wait, since IsPlaying turns true only after it has
    // gone. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(app->StepUntil(
        [&] {
          handShown = handShown || Scenes::FindObject("Hand") != nullptr;
          return IsPlaying();
        },
        40));
    return handShown;
  }
  /// Plays the exercise through in a run of its own, the first of the lesson.
  void ClearInAnEarlierRun(int exercise) {
    // This also checks the case of the first exercise of a lesson, where no hand may show, so a
    // failure here can come from the tutorial rule and not only from the sorting.
    InEarlierRun([&] {
      Start();
      app->Home();
      OpenJar(exercise);
      EXPECT_FALSE(HandShowsBeforePlay()) << "the first exercise of a lesson";
      SortAll();
      ASSERT_TRUE(app->StepUntil(OutroIsUp, 20));
      app->Step(0.6);
      app->Tap("Done");
      app->WaitScene("MainScene");
    });
  }
};

TEST_F(SortingJarGame, TheHomesSayTheirCountsThenEveryThingIsSortedWithAWrongDropOnTheWay) {
  // The hand shows a child who has begun the lesson but not this exercise.
  ClearInAnEarlierRun(102);
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  OpenJar(101);
  app->WaitText("Help the little animals home! Drag each one into its own house.");
  ASSERT_TRUE(app->StepUntil([] { return Scenes::FindObject("Hand") != nullptr; }, 30));
  app->Step(1.2);
  Shot("jar_tutorial");
  ASSERT_TRUE(app->StepUntil(IsPlaying, 15));
  const auto& manager = *SortingJarGameManager::instance;
  // Copied while the scene is loaded, because they are compared with the records after the
  // exercise has been left.
  const std::vector<std::string> counts{std::to_string(manager.LeftObjectCount()),
                                        std::to_string(manager.RightObjectCount())};
  const int total = manager.LeftObjectCount() + manager.RightObjectCount();
  ASSERT_EQ(static_cast<int>(Waiting().size()), total);
  // A thing dropped on the other home, and one dropped on the grass, both go back.
  SortingJarDragableObject& first = *Waiting().front();
  const std::string kind = first.MyName();
  // Both drops are recorded as wrong answers, and come first in the list checked below.
  Sort(first, HomeOf(kind, false)->Owner());
  Sort(first, *Scenes::FindObject("Slot6"));
  EXPECT_FALSE(first.IsDone());
  Shot("jar_play");
  SortAll("jar_half");
  ASSERT_TRUE(app->StepUntil(OutroIsUp, 20));
  app->Step(0.6);
  // Either closing sentence is accepted, and the seconds are left open.
  EXPECT_TRUE(app->Shows("Everyone is home! That took 00:") || app->Shows("All sorted in 00:"));
  Shot("jar_end");
  app->Tap("Done");
  app->WaitScene("MainScene");

  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  ExpectAnswerOrders(events, "Exercise_SortingJar");
  const std::vector<std::string> answers = Specifics(events, "action_response");
  // One right answer for each thing and the two wrong drops: counts of 4 and 3 would make 9
  // answers.
  ASSERT_EQ(static_cast<int>(answers.size()), total + 2);
  // The random part is read from the first answer and put back into the expected text, so the
  // comparison covers the rest. Its count is then checked on its own against the numbers the
  // manager held during play.
  const Json info = Json::parse(answers[0])["randomInfo"];
  const std::string kinds = info.dump();
  EXPECT_EQ(WithoutLine(answers[0]), R"({"randomInfo":)" + kinds + R"(,"interactedWord":")" + kind +
                                         R"(","isCorrect":false})");
  EXPECT_EQ(WithoutLine(answers[1]), WithoutLine(answers[0]));
  EXPECT_EQ(info["count"], Json(counts));
  for (size_t i = 2; i < answers.size(); ++i) {
    // The word differs from thing to thing, so only the end of the record is compared.
    EXPECT_THAT(WithoutLine(answers[i]), testing::EndsWith(R"(","isCorrect":true})"));
  }
  // The goal comes before the last drop's own record.
  std::vector<std::string> names;
  names.reserve(events.size());
  for (const Json& event : events) names.push_back(Name(event));
  const auto goal = std::ranges::find(names, "goal_achieved");
  ASSERT_NE(goal, names.end());
  EXPECT_EQ(*(goal + 1), "action_response");
  // Exactly one answer may follow the goal: more would mean that the goal was reached before the
  // last drop.
  EXPECT_EQ(std::count(goal + 1, names.end(), "action_response"), 1);
  EXPECT_EQ(Scrub(events.back()),
            R"({"msgType":5403,"sessionId":"","contentsMid":80401,"subjectMid":21,"lessonId":804,)"
            R"("contentTypeMid":52,"contentId":101,"exercisePercentage":1.0,"isCompleted":true,)"
            R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
}

TEST_F(SortingJarGame, TheHandShowsNeitherTheFirstExerciseOfALessonNorACleared) {
  ClearInAnEarlierRun(102);
  Start();
  app->Home();
  OpenJar(102);
  // The earlier run covered the first exercise of a lesson; here the same exercise is opened again
  // after it was cleared.
  EXPECT_FALSE(HandShowsBeforePlay()) << "cleared";
  Shot("jar_yard");
  SortAll();
  ASSERT_TRUE(app->StepUntil(OutroIsUp, 20));
}

TEST_F(SortingJarGame, ASignSaysItsCountOnlyWhenNothingElseSpeaksAndAlwaysListensAgain) {
  Start();
  app->Home();
  OpenJar(101);
  ASSERT_TRUE(app->StepUntil(IsPlaying, 40));
  // Left alone, the waiting things glow to say that they are there to be dragged.
  const auto glows = [] {
    for (const auto* thing : Waiting()) {
      const Object& hint = thing->Owner().Child(0);
      // The hint may be active but still faint, so it counts as a glow only above half opacity.
      if (hint.IsActiveInTree() && hint.Get<Image>()->color.a > 0.5f) return true;
    }
    return false;
  };
  // The glow has to start after 5 but before 7, counted from the start of play.
  EXPECT_FALSE(app->StepUntil(glows, 5));
  EXPECT_TRUE(app->StepUntil(glows, 2));
  app->Step(1);
  Shot("jar_hint");
  app->Tap("LeftSign");
  app->Step(0.2);
  app->Tap("RightSign");  // the left one is still speaking
  // A drop's own sound while the sign speaks does not leave the sign deaf.
  SortingJarDragableObject& thing = *Waiting().front();
  Sort(thing, HomeOf(thing.MyName())->Owner());
  // Lets the voices finish, so that the second tap on the left sign is heard.
  app->Step(3);
  app->Tap("LeftSign");
  app->Step(3);
  // Builds the expected record from the sign's own texts, so it must run while the scene is still
  // open. A count of 3 gives "three" followed by the title. The table ends at ten, so a count must
  // lie from 0 to 10.
  const auto spoken = [](const char* sign) {
    static const char* const kNumbers[] = {"",    "one",   "two",   "three", "four", "five",
                                           "six", "seven", "eight", "nine",  "ten"};
    const auto* panel = Scenes::FindObject(sign)->Get<SortingJarSignPanel>();
    const int count = std::stoi(panel->countText->text);
    return fmt::format(R"({{"playedText":"{} {}"}})", kNumbers[count], panel->titleText->text);
  };
  const std::string left = spoken("LeftSign");
  const std::string right = spoken("RightSign");
  const std::vector<std::string> said =
      Specifics(ReceivedLearningEvents(*app, Service()), "audio_played");
  // Once from its home and twice from the sign; the right sign's tap came while the left spoke.
  EXPECT_EQ(std::ranges::count(said, left), 3);
  EXPECT_EQ(std::ranges::count(said, right), 1);
}

TEST_F(SortingJarGame, BackWorksOnceAtAnyMomentAndRecordsAnUnfinishedResult) {
  Start();
  app->Home();
  // The narrator's intro covers the screen, but the back key always works.
  LeaveWithBackAt(*app, [&] { OpenJar(101); }, {0.5, 5.0, 14.0}, 10);
  const std::vector<Json> events = ReceivedLearningEvents(*app, Service());
  EXPECT_EQ(Specifics(events, "unit_close").size(), 3u);
  size_t results = 0;
  for (const Json& event : events) {
    // 5403 marks the result of an exercise. There must be one for each of the three times the
    // exercise was left.
    if (event["msgType"] != 5403) continue;
    ++results;
    EXPECT_EQ(event["isCompleted"], false);
  }
  EXPECT_EQ(results, 3u);
}

TEST_F(SortingJarGame, AThingDroppedAsTheChildGoesBackIsNeitherSortedNorRecorded) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  OpenJar(102);
  ASSERT_TRUE(app->StepUntil(IsPlaying, 40));
  SortingJarDragableObject& thing = *Waiting().front();
  // The drag is done in separate steps, because the back key has to come while the thing is held
  // over its own home. The release afterwards would be a right drop if the game still listened.
  app->Press(Seen(thing.Owner()));
  app->MoveTo(Seen(HomeOf(thing.MyName())->Owner()), 0.4);
  app->Key("Escape");
  app->Release();
  app->WaitScene("MainScene");
  // Leaves time for a late record to arrive before the events after the close are checked.
  app->Step(1);
  EXPECT_THAT(NamesAfterClose(ReceivedLearningEvents(*app, Service(), earlier)),
              testing::IsEmpty());
}

TEST_F(SortingJarGame, WithoutItsRowTheJarIsLeftWithAReasonAndNothingRecorded) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  // Exercise 199 has no row, and no bundle of its own is asked for. Other events may still be
  // recorded; only a result is ruled out.
  OpenThroughLoading(*app,
                     {.lesson = kLesson,
                      .exercise = {ContentOf(199), ExerciseType::tesslo2_sort, 199},
                      .scene = SceneLevel::Exercise_SortingJar,
                      .bundles = {"Exercise_SortingJar_Scene", "Exercise_SortingJar_Background"}});
  app->WaitScene("MainScene");
  EXPECT_THAT(app->TakeErrors(),
              testing::Contains(testing::HasSubstr("not found MasterInfoTesslo2Sort : 199")));
  for (const Json& event : ReceivedLearningEvents(*app, Service(), earlier)) {
    EXPECT_NE(event["msgType"], 5403) << "a game that never began has no result";
  }
}

TEST_F(SortingJarGame, AfterAMonkeyEverythingCanStillBeSorted) {
  Start();
  app->Home();
  OpenJar(102);
  ASSERT_TRUE(app->StepUntil(IsPlaying, 40));
  // The monkey may well go back; then the child comes in again.
  for (int burst = 0; burst < 10; ++burst) {
    if (!Scenes::IsLoaded("Exercise_SortingJar")) {
      app->WaitScene("MainScene");
      OpenJar(102);
      // After coming in again the monkey waits for play, so its bursts fall on the sorting and not
      // on the intro.
      ASSERT_TRUE(app->StepUntil(IsPlaying, 40));
    }
    app->Monkey(1);
  }
  // Lets go of a pointer that the monkey may still hold, before the scene is checked and the
  // sorting begins.
  app->Release();
  if (!Scenes::IsLoaded("Exercise_SortingJar")) {
    app->WaitScene("MainScene");
    OpenJar(102);
    ASSERT_TRUE(app->StepUntil(IsPlaying, 40));
  }
  app->Step(1);
  // If the monkey has already sorted everything, nothing is waiting and this passes at once.
  SortAll();
  ASSERT_TRUE(app->StepUntil(OutroIsUp, 20));
}

}  // namespace
}  // namespace tesslo
