/*
 * Plays the two cupcake addition games in the running app by tapping and dragging at the places
 * where things are seen, then checks the learning events that reached the service. The open
 * helpers load a game's scene; CountEverySum and FillEverySum play on until the outro and return
 * the sums they met. The tests build the expected events from those sums, because the numbers can
 * differ from play to play. Activity and Quiz dereference their manager's instance, so they may be
 * used only while that game's scene is there. Input is held back until the game accepts it, since
 * earlier taps are lost.
 */
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "games/cake/addition_activity_manager.h"
#include "games/cake/addition_quiz_manager.h"
#include "shell/app_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"

namespace tesslo {
namespace {

using namespace TessloExerciseCake;
using LearningEvents::Results;
using LearningEvents::Scrub;
using LearningEvents::Specifics;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kLesson = 901;
// The content ids come back as contentsMid in the recorded results, and the exercise ids as
// contentId.
constexpr int64_t kActivityContent = 90104;
constexpr int kActivity = 20001;
constexpr int64_t kQuizContent = 90101;
constexpr int kQuizTypeA = 1;

/// Plays the cake games through taps and drags where things are seen, as a child would.
class CakeGames : public AppTest {
 protected:
  // Both games share one exercise type; the scene and its bundle decide which of them opens.
  void OpenExercise(int64_t content, int exercise, SceneLevel level, const char* bundle) {
    OpenThroughLoading(*app,
                       {.lesson = kLesson,
                        .exercise = {content, ExerciseType::tesslo2_stem_addition_quiz, exercise},
                        .scene = level,
                        .bundles = {bundle}});
  }
  void OpenActivity(int exercise = kActivity) {
    OpenExercise(kActivityContent, exercise, SceneLevel::Exercise_AdditionActivity,
                 "Scene_Addition_Activity");
  }
  void OpenQuiz(int exercise = kQuizTypeA) {
    OpenExercise(kQuizContent, exercise, SceneLevel::Exercise_AdditionQuiz, "Scene_AdditionQuiz");
  }

  /// The middle of the object as the window shows it, from the top left.
  static Vec2 Seen(const Object& object) {
    const Rect rect = ScreenRectOf(object).value_or(Rect{});
    const Vec2 middle = rect.Min() + rect.Size() / 2.0f;
    // Screen rects count y upwards from the bottom, the window downwards from the top of its 720
    // pixels. A middle at y 150 is therefore tapped at 570.
    return {middle.x, 720 - middle.y};
  }
  static bool OutroIsUp() { return ExerciseOutroIsUp(); }
  // Holds the two groups and their total, in that order, or nothing while no equation is in the
  // scene.
  static std::vector<int> Sum() {
    std::vector<int> numbers;
    if (const CakeEquation* equation = Scenes::Find<CakeEquation>()) {
      numbers = equation->QuestionData();
    }
    return numbers;
  }

  // The activity.

  static AdditionActivityManager& Activity() { return *AdditionActivityManager::instance; }
  /// The cupcakes of the group being counted that wait for a tap.
  static std::vector<AdditionActivityCake*> Uncounted(bool ofTheOtherGroup = false) {
    std::vector<AdditionActivityCake*> found;
    for (AdditionActivityCake* cake : Scenes::FindAll<AdditionActivityCake>()) {
      const bool current = cake->CalcIndex == Activity().CurrentCalcIndex();
      // The inequality works as a switch: with false it keeps the current group, with true the
      // other one. Active cream marks a cupcake that has already been counted.
      if (current != ofTheOtherGroup && !cake->cream->Owner().IsActive()) found.push_back(cake);
    }
    return found;
  }
  /// Taps the cupcakes of the current group, one by one, once they take taps.
  void CountTheGroup() {
    // IsTouched is true while the game refuses taps, so its end is the signal to begin.
    ASSERT_TRUE(app->StepUntil([] { return !Activity().IsTouched() || OutroIsUp(); }, 60));
    // The list is taken once before the first tap, because each tap shrinks what Uncounted returns
    // and the last one may move the game on to the other group.
    std::vector<AdditionActivityCake*> cakes = Uncounted();
    ASSERT_FALSE(cakes.empty());
    for (AdditionActivityCake* cake : cakes) {
      app->Tap(Seen(cake->Owner()));
      app->Step(0.3);
    }
  }
  /// Both groups of every sum, up to the outro's buttons.
  std::vector<std::vector<int>> CountEverySum() {
    std::vector<std::vector<int>> sums;
    while (!OutroIsUp()) {
      app->StepUntil([] { return !Activity().IsTouched() || OutroIsUp(); }, 60);
      if (OutroIsUp()) break;
      // Read before counting, while the equation still shows the sum about to be played.
      sums.push_back(Sum());
      CountTheGroup();
      // The second call waits by itself until the other group takes taps.
      CountTheGroup();
      // Two sums make a game, so a count of 2 means that no further sum will open for taps.
      app->StepUntil([] { return Activity().CurrentGameCount() >= 2 || !Activity().IsTouched(); },
                     60);
    }
    // Gives the outro's buttons time to appear before a test taps one.
    app->Step(0.6);
    return sums;
  }

  // The quiz.

  static AdditionQuizManager& Quiz() { return *AdditionQuizManager::instance; }
  static CakeSlot* WaitingSlot() {
    const CakeEquation* equation = Quiz().Equation();
    CakeSlot* slot = equation->SlotAt(equation->CurrentCalcIndex());
    // A slot that is not active yet takes no cookie, so it is reported as none.
    return slot && slot->IsActive() ? slot : nullptr;
  }
  /// A tile at home that shows the number, or none.
  static AdditionQuizNumber* TileAtHome(bool right) {
    for (const Ref<AdditionQuizNumber>& tile : Quiz().NumberPanel()->Tiles()) {
      // Tiles that are hidden or away from their place are passed over, since a drag could not
      // pick them up where they belong.
      if (tile && tile->Owner().IsActiveInTree() && tile->IsReturn() && tile->IsAnswer() == right) {
        return tile.Get();
      }
    }
    return nullptr;
  }
  /// Once a slot waits and its cookies have risen, drags one onto it.
  void DropOnTheSlot(bool right) {
    ASSERT_TRUE(app->StepUntil(
        [&] {
          const Object& panel = Quiz().NumberPanel()->Owner();
          // The panel comes up from below the window; once its lower edge is at y 0 or higher, all
          // its cookies can be reached.
          const bool risen =
              ScreenRectOf(panel).value_or(Rect{}).Min().y >= 0 && !Quiz().IsTouched();
          return WaitingSlot() && risen && TileAtHome(right);
        },
        60));
    app->Step(0.5);
    // Both places are looked up again here, after the pause, so the drag starts and ends where
    // things are now.
    app->Drag(Seen(TileAtHome(right)->Owner()), Seen(WaitingSlot()->Owner()), 0.6);
    app->Step(0.1);
  }
  /// Every slot of every sum, up to the outro's buttons; the first slot gets a wrong cookie
  /// first.
  std::vector<std::vector<int>> FillEverySum() {
    std::vector<std::vector<int>> sums;
    while (!OutroIsUp()) {
      app->StepUntil([] { return WaitingSlot() != nullptr || OutroIsUp(); }, 60);
      if (OutroIsUp()) break;
      // Remembered so that the wait below can tell the next sum from the one just filled.
      const int question = Quiz().CurrentGameCount();
      sums.push_back(Sum());
      for (int slot = 0; slot < 3; ++slot) {
        // Only right cookies are dropped here, so each sum adds exactly three drops to the events.
        DropOnTheSlot(true);
        if (sums.size() == 2 && slot == 1) Shot("quiz_play");
      }
      app->StepUntil([&] { return Quiz().CurrentGameCount() != question || OutroIsUp(); }, 60);
    }
    app->Step(0.6);
    return sums;
  }

  /// The learning events that reached the service, in order.
  std::vector<Json> Events() { return ReceivedLearningEvents(*app, Service()); }
};

TEST_F(CakeGames, TheActivityCountsEachGroupTapByTapAndSaysTheSum) {
  Start();
  app->Home();
  OpenActivity();
  app->WaitText("Let's count the cupcakes! Tap each one to give it cream.");
  // Taps before the tutorial hand has shown the way count for nothing.
  ASSERT_TRUE(app->StepUntil(
      [] { return !Uncounted().empty() && Seen(Uncounted()[0]->Owner()).x < 1280; }, 30));
  Shot("activity_intro");
  // This tap comes too early and must be ignored; the count of 0 further down covers it as well as
  // the tap on the other group.
  app->Tap(Seen(Uncounted()[0]->Owner()));
  ASSERT_TRUE(app->StepUntil([] { return !Activity().IsTouched(); }, 30));
  EXPECT_TRUE(Activity().IsPassedTuto());
  // A cupcake of the other group takes no tap and writes nothing.
  app->Tap(Seen(Uncounted(true)[0]->Owner()));
  app->Step(0.3);
  EXPECT_EQ(Activity().Counting(), 0);
  Shot("activity_counting");

  const std::vector<std::vector<int>> sums = CountEverySum();
  ASSERT_EQ(sums.size(), 2u);
  EXPECT_TRUE(app->Shows("Yum! You counted every cupcake.") ||
              app->Shows("Well done! Two sums, all counted."));
  Shot("activity_outro");
  app->Tap("Done");
  app->WaitScene("MainScene");

  const std::vector<Json> events = Events();
  std::vector<std::string> expected;
  for (const std::vector<int>& sum : sums) {
    ASSERT_EQ(sum.size(), 3u);
    // At least one group of each sum has ten cupcakes or more.
    EXPECT_GE(std::max(sum[0], sum[1]), 10);
    EXPECT_EQ(sum[0] + sum[1], sum[2]);
    for (int group = 0; group < 2; ++group) {
      // The count starts at 1 again for each group. A sum of 10 and 4 gives counts 1 to 10 with
      // stepCompleted 1, then 1 to 4 with stepCompleted 2, 14 events in all.
      for (int count = 1; count <= sum[group]; ++count) {
        expected.push_back(
            fmt::format(R"({{"count":{},"randomInfo":[{},{},{}],"stepCompleted":{}}})", count,
                        sum[0], sum[1], sum[2], group + 1));
      }
    }
  }
  // Compared as a whole and in order, so an event written by one of the ignored taps would show up
  // here.
  EXPECT_EQ(Specifics(events, "action_response"), expected);
  ExpectAnswerOrders(events, "Exercise_AdditionActivity");
  // The review says each number and shows it.
  const std::vector<std::string> heard = Specifics(events, "audio_played");
  EXPECT_THAT(heard, testing::Contains(fmt::format(R"({{"playedText":"number_{}"}})", sums[1][2])));
  EXPECT_THAT(Specifics(events, "text_displayed"),
              testing::Contains(fmt::format(R"({{"textDisplayed":"{}"}})", sums[0][2])));
  const std::vector<Json> results = Results(events);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(Scrub(results[0]),
            R"({"msgType":5403,"sessionId":"","contentsMid":90104,"subjectMid":21,"lessonId":901,)"
            R"("contentTypeMid":59,"contentId":20001,"exercisePercentage":1.0,"isCompleted":true,)"
            R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
}

TEST_F(CakeGames, TheQuizTakesACookieForEachPlateAndSendsAWrongOneHome) {
  Start();
  app->Home();
  OpenQuiz();
  app->WaitText("Look at the cupcakes! Drag the cookies to finish each sum.");
  // Once the narrator's bubble has opened.
  app->Step(1);
  Shot("quiz_intro");
  // A wrong cookie on the waiting plate, then one dropped on the tray, far from any plate.
  DropOnTheSlot(false);
  // The refused cookie has to be back in its place before the next drag can take one.
  ASSERT_TRUE(app->StepUntil([] { return TileAtHome(true) && TileAtHome(false); }, 10));
  app->Drag(Seen(TileAtHome(false)->Owner()), Seen(*Scenes::FindObject("Tray")), 0.6);
  app->Step(1);
  // Neither drop filled the plate, so the first slot is still the one that waits.
  EXPECT_EQ(Quiz().Equation()->CurrentCalcIndex(), 0);

  const std::vector<std::vector<int>> sums = FillEverySum();
  ASSERT_EQ(sums.size(), 3u);
  std::vector<int> totals;
  for (const std::vector<int>& sum : sums) {
    EXPECT_EQ(sum[0] + sum[1], sum[2]);
    totals.push_back(sum[2]);
  }
  // Type "a" draws the three totals from three to nine, none twice.
  std::ranges::sort(totals);
  // Equal totals stand side by side once sorted, so finding no equal neighbours means that none
  // came twice.
  EXPECT_EQ(std::ranges::adjacent_find(totals), totals.end());
  EXPECT_TRUE(app->Shows("Yum! Every sum is on its plate.") ||
              app->Shows("What a baker! You added them all."));
  Shot("quiz_outro");
  app->Tap("Done");
  app->WaitScene("MainScene");

  const std::vector<Json> events = Events();
  ExpectAnswerOrders(events, "Exercise_AdditionQuiz");
  const std::vector<std::string> drops = Specifics(events, "action_response");
  // Two wrong drops and three sums of three slots make 11. The drop on the tray is recorded too,
  // although it met no plate.
  ASSERT_EQ(drops.size(), 11u);
  std::vector<Json> parsed;
  parsed.reserve(drops.size());
  for (const std::string& drop : drops) parsed.push_back(Json::parse(drop));
  for (const Json& drop : parsed) {
    // Coordinates are written as strings with exactly two decimals, and the line must have at
    // least one point.
    EXPECT_THAT(drop.dump(), testing::MatchesRegex(
                                 R"(\{"questionInfo":\[[0-9,]+\],"answer":"[0-9]+","line":\[.*\],)"
                                 R"("lineUp":[1-3],"isCorrect":(true|false)\})"));
    ASSERT_FALSE(drop["line"].empty());
    EXPECT_THAT(drop["line"][0].dump(),
                testing::MatchesRegex(R"(\{"x":"-?[0-9]+\.[0-9]{2}","y":"-?[0-9]+\.[0-9]{2}"\})"));
  }
  // The wrong cookies are recorded with what was offered, the right number first.
  for (int i : {0, 1}) {
    // Both wrong drops were made while the first slot of the first sum waited, so the right number
    // is sums[0][0].
    EXPECT_EQ(parsed[i]["isCorrect"], false);
    EXPECT_EQ(parsed[i]["questionInfo"][0], sums[0][0]);
    EXPECT_NE(parsed[i]["answer"], std::to_string(sums[0][0]));
  }
  for (size_t i = 2; i < parsed.size(); ++i) {
    // The two wrong drops come first and are skipped. Drop 6, for example, gives 4 / 3 = 1 and 4 %
    // 3 = 1, the second slot of the second sum.
    const int question = static_cast<int>(i - 2) / 3;
    const int slot = static_cast<int>(i - 2) % 3;
    EXPECT_EQ(parsed[i]["isCorrect"], true);
    // lineUp counts the sums from 1, while question counts from 0.
    EXPECT_EQ(parsed[i]["lineUp"], question + 1);
    EXPECT_EQ(parsed[i]["answer"], std::to_string(sums[question][slot]));
    const Json& offered = parsed[i]["questionInfo"];
    EXPECT_EQ(offered[0], sums[question][slot]);
    // The right number and three others are offered for each slot.
    EXPECT_EQ(offered.size(), 4u);
  }
  const std::vector<Json> results = Results(events);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(Scrub(results[0]),
            R"({"msgType":5403,"sessionId":"","contentsMid":90101,"subjectMid":21,"lessonId":901,)"
            R"("contentTypeMid":59,"contentId":1,"exercisePercentage":1.0,"isCompleted":true,)"
            R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
}

TEST_F(CakeGames, BackWorksOnceAtAnyMomentInBothGames) {
  Start();
  app->Home();
  for (const bool quiz : {false, true}) {
    SCOPED_TRACE(quiz ? "quiz" : "activity");
    LeaveWithBackAt(*app, [&] { quiz ? OpenQuiz() : OpenActivity(); }, {0.5, 9.0, 16.0}, 3);
  }
  const std::vector<Json> events = Events();
  // Two games left at three moments each give six closes; a back press that worked twice would add
  // more.
  EXPECT_EQ(Specifics(events, "unit_close"),
            std::vector<std::string>(6, R"({"closeButton":"back"})"));
  const std::vector<Json> results = Results(events);
  ASSERT_EQ(results.size(), 6u);
  for (const Json& result : results) {
    EXPECT_EQ(result["isCompleted"], false);
    EXPECT_EQ(result["exercisePercentage"], 0.0);
  }
}

TEST_F(CakeGames, AnExerciseWithoutARowGoesBackAndRecordsNoResult) {
  Start();
  app->Home();
  OpenActivity(20099);
  app->WaitScene("MainScene");
  OpenQuiz(99);
  app->WaitScene("MainScene");
  app->Step(1);
  // Both games look their row up in the same table, and each failed opening logs one error.
  EXPECT_THAT(app->TakeErrors(),
              ElementsAre(HasSubstr("not found MasterInfoTesslo2StemAdditionQuiz : 20099"),
                          HasSubstr("not found MasterInfoTesslo2StemAdditionQuiz : 99")));
  const std::vector<Json> events = Events();
  EXPECT_TRUE(Results(events).empty());
  // An exercise that never got its row did not begin, so there is nothing to close either.
  EXPECT_TRUE(Specifics(events, "unit_close").empty());
}

TEST_F(CakeGames, PlayAgainStartsTheQuizAfreshWithoutTheIntro) {
  Start();
  app->Home();
  OpenQuiz(2);
  app->WaitText("How many cupcakes in each group, and how many in all?");
  ASSERT_EQ(FillEverySum().size(), 3u);
  app->Tap("Restart");
  app->Tap("Restart");  // a second press does nothing
  // The scene is replaced on a restart and the manager may be missing meanwhile; WaitingSlot
  // dereferences it, so the instance is tested first.
  ASSERT_TRUE(app->StepUntil([] { return AdditionQuizManager::instance && WaitingSlot(); }, 30));
  EXPECT_FALSE(app->Shows("How many cupcakes in each group, and how many in all?"));
  EXPECT_EQ(Quiz().CurrentGameCount(), 0);
  // Type "b" asks its totals in order.
  EXPECT_EQ(Sum()[2], 6);
  const std::vector<Json> events = Events();
  // A restart closes the unit without recording a second opening, and the single close shows that
  // the second press was ignored.
  EXPECT_EQ(Specifics(events, "unit_open").size(), 1u);
  EXPECT_THAT(Specifics(events, "unit_close"), ElementsAre(R"({"closeButton":"restart"})"));
  // The one result belongs to the finished game; the fresh one has none yet.
  EXPECT_EQ(Results(events).size(), 1u);
}

TEST_F(CakeGames, UnderTheMonkeyBothGamesCanStillBeFinished) {
  Start();
  app->Home();
  for (const bool quiz : {false, true}) {
    SCOPED_TRACE(quiz ? "quiz" : "activity");
    const auto open = [&] { quiz ? OpenQuiz(3) : OpenActivity(); };
    const std::string scene = quiz ? "Exercise_AdditionQuiz" : "Exercise_AdditionActivity";
    open();
    // The monkey may well find the back button; the game then starts again from the topics.
    for (int second = 0; second < 30; ++second) {
      // Looked at after each second of random input, because a press on back leaves the scene and
      // the remaining seconds should still be spent in the game.
      if (Scenes::IsLoaded(scene)) {
        app->Monkey(1);
        continue;
      }
      ASSERT_TRUE(BackToTheTopics(*app));
      open();
    }
    // The last burst may have left the game, and then there is nothing to finish in this round.
    if (!Scenes::IsLoaded(scene)) continue;
    // The monkey may already have reached the outro by itself; otherwise the helper plays on from
    // wherever it stopped.
    if (!OutroIsUp()) quiz ? FillEverySum() : CountEverySum();
    EXPECT_TRUE(OutroIsUp());
    app->Tap("Done");
    app->WaitScene("MainScene");
  }
}

}  // namespace
}  // namespace tesslo
