#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "games/logbridge/addition_game_manager.h"
#include "shell/global_state_data.h"
#include "tests/support/app_test.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"

namespace tesslo {
namespace {

using namespace TessloExerciseLogBridge;
using LearningEvents::Results;
using LearningEvents::Scrub;
using LearningEvents::Specifics;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int64_t kGuidedContent = 80301;
constexpr int kGuided = 1;
constexpr int64_t kBridgeContent = 100203;
constexpr int kBridge = 2;

/// Plays the log bridge through taps and drags where things are seen, as a child would.
class LogBridge : public AppTest {
 protected:
  void OpenExercise(int64_t content, int exercise, int lesson, int group) {
    OpenThroughLoading(*app, {.lesson = lesson,
                              .exercise = {content, ExerciseType::tesslo2_stem_addition, exercise},
                              .scene = SceneLevel::Exercise_Addition,
                              .bundles = {"Scene_Addition"}});
    GlobalStateData::subjectGroupID = group;
  }
  void OpenGuided(int exercise = kGuided) { OpenExercise(kGuidedContent, exercise, 803, 21); }
  void OpenBridge() { OpenExercise(kBridgeContent, kBridge, 1002, 23); }

  static AdditionGameManager& Game() { return *AdditionGameManager::_instance; }
  /// Where the window shows a point of the world, from the top left.
  static Vec2 Seen(Vec3 world) {
    const Vec3 screen = Camera::Main()->WorldToScreen(world);
    return {screen.x, 720 - screen.y};
  }
  static bool OutroIsUp() { return ExerciseOutroIsUp(); }
  static bool HandShows() {
    const Object* panel = Scenes::FindObject("TutoPanel", Search::All);
    return panel && panel->ChildCount() > 0 && panel->Child(0).IsActiveInTree();
  }
  static bool Counting() {
    const AdditionBridge* bridge = Game().bridge.Get();
    return bridge && bridge->CurrentEducationType() == Education::Count &&
           static_cast<int>(bridge->Planks().size()) == Game().answer && Game().currentCouting == 1;
  }
  /// The groups at rest on the shelf, once they take the pointer.
  static std::vector<AdditionLogGroup*> GroupsOnTheShelf() {
    std::vector<AdditionLogGroup*> found;
    if (!Game().canClick) return found;
    for (AdditionLogGroup* group : Scenes::FindAll<AdditionLogGroup>()) {
      const Vec3 at = group->Owner().WorldPosition();
      if (glm::distance(at, group->OriginalPos()) < 0.05f) found.push_back(group);
    }
    return found;
  }
  static AdditionLogGroup* GroupOf(int size, bool wrong) {
    for (AdditionLogGroup* group : GroupsOnTheShelf()) {
      if (group->LogCount() == size && group->groupInfo.isWrong == wrong) return group;
    }
    return nullptr;
  }

  /// Once the round's planks are laid and nothing covers them.
  void WaitForThePlanks() {
    ASSERT_TRUE(app->StepUntil([&] { return Counting() && app->CanTap("Plank1"); }, 60));
  }
  /// Taps the planks in counting order, once the round's planks are laid.
  void CountThePlanks() {
    WaitForThePlanks();
    for (const Ref<AdditionLogBridge>& plank : std::vector(Game().bridge->Planks())) {
      app->Tap(Seen(plank->Owner().WorldPosition()));
      app->Step(0.3);
    }
  }
  void WaitForTheShelf(size_t groups) {
    ASSERT_TRUE(app->StepUntil([&] { return GroupsOnTheShelf().size() == groups; }, 60));
  }
  void DropOnTheBridge(AdditionLogGroup* group) {
    ASSERT_NE(group, nullptr);
    app->Drag(Seen(group->Owner().WorldPosition()), Seen(Game().bridge->GetBridgePosition()), 0.6);
  }
  /// The two real groups, smaller first when they differ.
  static std::pair<int, int> RealGroups() {
    const std::vector<int>& sizes = Game().logCreator->GetLogsCountsForAnswers();
    return {sizes.at(0), sizes.at(1)};
  }
  /// Drops both real groups and waits for the next round or the outro.
  void FillTheGap(size_t groups) {
    const auto [first, second] = RealGroups();
    const int round = Game().CurrentGameCount();
    WaitForTheShelf(groups);
    DropOnTheBridge(GroupOf(first, false));
    WaitForTheShelf(groups - 1);
    DropOnTheBridge(GroupOf(second, false));
    ASSERT_TRUE(app->StepUntil(
        [&] { return Game().CurrentGameCount() != round || Game().IsComplete(); }, 60));
  }

  /// Whatever state the round is in: the planks left to count, then groups until the gap is
  /// full.
  void FinishTheRound() {
    const int round = Game().CurrentGameCount();
    const auto over = [&] { return Game().CurrentGameCount() != round || Game().IsComplete(); };
    ASSERT_TRUE(app->StepUntil([] { return !Game().bridge->Planks().empty(); }, 60));
    while (Game().currentCouting <= Game().answer && !over()) {
      const std::string next = fmt::format("Plank{}", Game().currentCouting);
      ASSERT_TRUE(app->StepUntil([&] { return app->CanTap(next) || over(); }, 60));
      if (over()) break;
      app->Tap(next);
      app->Step(0.3);
    }
    while (!over()) {
      ASSERT_TRUE(app->StepUntil([&] { return !GroupsOnTheShelf().empty() || over(); }, 60));
      if (over()) break;
      if (Game().AddedNumber() == 0 && GroupsOnTheShelf().size() == 3) return FillTheGap(3);
      // Otherwise one more drop: it fills the gap, or sends every group home.
      DropOnTheBridge(GroupsOnTheShelf()[0]);
      app->Step(0.5);
    }
  }

  /// The learning events that reached the service, in order.
  std::vector<Json> Events() { return ReceivedLearningEvents(*app, Service()); }
  /// The released groups' records, each without its pointer path, which is checked apart.
  static std::vector<std::string> Drops(std::span<const Json> events) {
    std::vector<std::string> drops;
    for (const std::string& text : Specifics(events, "action_response")) {
      Json drop = Json::parse(text);
      EXPECT_FALSE(drop["line"].empty()) << text;
      EXPECT_THAT(
          drop["line"][0].dump(),
          testing::MatchesRegex(R"(\{"x":"-?[0-9]+\.[0-9]{2}","y":"-?[0-9]+\.[0-9]{2}"\})"));
      drop.erase("line");
      drops.push_back(drop.dump());
    }
    return drops;
  }
  static std::string Result(int64_t content, int lesson, int group, int exercise, bool complete) {
    return fmt::format(
        R"({{"msgType":5403,"sessionId":"","contentsMid":{},"subjectMid":{},"lessonId":{},)"
        R"("contentTypeMid":56,"contentId":{},"exercisePercentage":{},"isCompleted":{},)"
        R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""}})",
        content, group, lesson, exercise, complete ? "1.0" : "0.0", complete);
  }
};

TEST_F(LogBridge, TypeAIsCountedFilledAndCrossedRoundByRound) {
  Start();
  app->Home();
  OpenGuided();
  app->WaitText("Count the gaps in the bridge, then drag the logs to fill them!");
  // Once the narrator's bubble has opened.
  app->Step(1);
  Shot("intro");
  std::vector<std::string> expected;
  std::vector<int> answers;
  while (!Game().IsComplete()) {
    answers.push_back(Game().answer);
    // Out of order, a plank takes no tap.
    WaitForThePlanks();
    app->Tap(Seen(Game().bridge->Planks().back()->Owner().WorldPosition()));
    app->Step(0.3);
    EXPECT_EQ(Game().currentCouting, 1);
    CountThePlanks();
    // A first play shows the way once adding begins, and holds the groups still until then.
    if (answers.size() == 1) {
      ASSERT_TRUE(app->StepUntil([] { return HandShows(); }, 20));
      EXPECT_FALSE(Game().canClick);
    }
    WaitForTheShelf(2);
    if (answers.size() == 2) Shot("shelf");
    const auto [first, second] = RealGroups();
    EXPECT_TRUE(first == 2 || first == 3);
    EXPECT_EQ(first + second, Game().answer);
    // A group let go over the water flies home; it is still recorded.
    app->Drag(Seen(GroupOf(first, false)->Owner().WorldPosition()), {640, 700}, 0.6);
    expected.push_back(fmt::format(R"({{"objectIinteracted":{}}})", first));
    FillTheGap(2);
    expected.push_back(fmt::format(R"({{"objectIinteracted":{}}})", first));
    expected.push_back(fmt::format(R"({{"objectIinteracted":{}}})", second));
  }
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[0] >= 4 && answers[0] <= 6);
  EXPECT_TRUE(answers[1] >= 6 && answers[1] <= 9);
  ASSERT_TRUE(app->StepUntil([] { return OutroIsUp(); }, 30));
  app->Step(0.6);
  EXPECT_TRUE(app->Shows("Hooray! Wuzz crossed the river.") ||
              app->Shows("What a builder! Every bridge is done."));
  Shot("outro");
  app->Tap("Done");
  app->WaitScene("MainScene");

  const std::vector<Json> events = Events();
  EXPECT_EQ(Drops(events), expected);
  // A group that lands writes its number in the sum before its release is recorded; one that
  // flies home shows nothing first.
  std::vector<bool> afterTheSum;
  bool sumShown = false;
  for (const Json& event : events) {
    if (Name(event) == "action_response") afterTheSum.push_back(sumShown);
    if (Name(event).empty()) continue;
    // The sum's text is a number; a counted plank's is its sound's name.
    const std::string text = Name(event) == "text_displayed"
                                 ? Json::parse(Specific(event)).value("textDisplayed", "")
                                 : "";
    sumShown = !text.empty() && text[0] >= '0' && text[0] <= '9';
  }
  EXPECT_THAT(afterTheSum, ElementsAre(false, true, true, false, true, true));
  // Each counted plank says its number; the sum is shown and said.
  const std::vector<std::string> heard = Specifics(events, "audio_played");
  for (int number = 1; number <= answers[1]; ++number) {
    EXPECT_THAT(heard, Contains(fmt::format(R"({{"playedText":"number_{}"}})", number)));
  }
  const std::vector<std::string> shown = Specifics(events, "text_displayed");
  EXPECT_THAT(shown, Contains(R"({"textDisplayed":"number_1"})"));
  EXPECT_THAT(shown, Contains(HasSubstr(fmt::format(" = {}\"}}", answers[1]))));
  const std::vector<Json> results = Results(events);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(Scrub(results[0]), Result(kGuidedContent, 803, 21, kGuided, true));
}

TEST_F(LogBridge, TypeBSendsTheStrayGroupBackAndCrossesThreeGaps) {
  Start();
  app->Home();
  OpenBridge();
  app->WaitText("Help Wuzz cross! Only two groups of logs fit the gap.");
  std::vector<std::string> expected;
  int rounds = 0;
  while (!Game().IsComplete()) {
    ++rounds;
    CountThePlanks();
    WaitForTheShelf(3);
    const auto [first, second] = RealGroups();
    const std::string sizes = fmt::format("[{},{}]", first, second);
    AdditionLogGroup* stray = nullptr;
    for (AdditionLogGroup* group : GroupsOnTheShelf()) {
      if (group->groupInfo.isWrong) stray = group;
    }
    ASSERT_NE(stray, nullptr);
    const int straySize = stray->LogCount();
    EXPECT_NE(straySize, first);
    EXPECT_NE(straySize, second);
    // The stray group first, then a real one: the gap can never be filled by them, so the wrong
    // sound plays, the shelf starts again and the planks stay counted.
    DropOnTheBridge(stray);
    expected.push_back(
        fmt::format(R"({{"questionInfo":{},"answer":"{}","isCorrect":false}})", sizes, straySize));
    if (straySize < Game().answer) {
      WaitForTheShelf(2);
      EXPECT_EQ(Game().AddedNumber(), straySize);
      DropOnTheBridge(GroupOf(first, false));
      expected.push_back(
          fmt::format(R"({{"questionInfo":{},"answer":"{}","isCorrect":true}})", sizes, first));
    }
    WaitForTheShelf(3);
    EXPECT_EQ(Game().AddedNumber(), 0);
    EXPECT_EQ(Game().countPanel->Text(), "");
    EXPECT_EQ(Game().currentCouting, Game().answer + 1);
    FillTheGap(3);
    for (const int size : {first, second}) {
      expected.push_back(
          fmt::format(R"({{"questionInfo":{},"answer":"{}","isCorrect":true}})", sizes, size));
    }
  }
  EXPECT_EQ(rounds, 3);
  ASSERT_TRUE(app->StepUntil([] { return OutroIsUp(); }, 30));
  app->Step(0.6);
  app->Tap("Done");
  app->WaitScene("MainScene");

  const std::vector<Json> events = Events();
  EXPECT_EQ(Drops(events), expected);
  ExpectAnswerOrders(events, "Exercise_Addition");
  const std::vector<Json> results = Results(events);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(Scrub(results[0]), Result(kBridgeContent, 1002, 23, kBridge, true));
}

TEST_F(LogBridge, OnceClearedItPlaysWithoutTheHand) {
  InEarlierRun([&] {
    Start();
    app->Home();
    OpenGuided();
    while (!Game().IsComplete()) FinishTheRound();
    ASSERT_TRUE(app->StepUntil([] { return OutroIsUp(); }, 30));
    app->Step(0.6);
    app->Tap("Done");
    app->WaitScene("MainScene");
  });
  Start();
  app->Home();
  OpenGuided();
  CountThePlanks();
  WaitForTheShelf(2);
  app->Step(8);
  EXPECT_FALSE(HandShows());
  EXPECT_TRUE(Game().canClick);
  while (!Game().IsComplete()) FinishTheRound();
  EXPECT_TRUE(app->StepUntil([] { return OutroIsUp(); }, 30));
}

TEST_F(LogBridge, BackWorksOnceAtAnyMoment) {
  Start();
  app->Home();
  LeaveWithBackAt(*app, [&] { OpenGuided(); }, {0.5, 9.0, 20.0}, 3);
  const std::vector<Json> events = Events();
  EXPECT_EQ(Specifics(events, "unit_close"),
            std::vector<std::string>(3, R"({"closeButton":"back"})"));
  const std::vector<Json> results = Results(events);
  ASSERT_EQ(results.size(), 3u);
  for (const Json& result : results) {
    EXPECT_EQ(Scrub(result), Result(kGuidedContent, 803, 21, kGuided, false));
  }
}

TEST_F(LogBridge, AnExerciseWithoutARowGoesBackAndRecordsNoResult) {
  Start();
  app->Home();
  OpenGuided(99);
  app->WaitScene("MainScene");
  app->Step(1);
  EXPECT_THAT(app->TakeErrors(),
              ElementsAre(HasSubstr("not found MasterInfoTesslo2StemAddition : 99")));
  const std::vector<Json> events = Events();
  EXPECT_TRUE(Results(events).empty());
  EXPECT_TRUE(Specifics(events, "unit_close").empty());
}

TEST_F(LogBridge, UnderTheMonkeyTheBridgeCanStillBeFinished) {
  Start();
  app->Home();
  OpenBridge();
  // The monkey may well find the back button; the game then starts again from the topics.
  for (int second = 0; second < 40; ++second) {
    if (Scenes::IsLoaded("Exercise_Addition")) {
      app->Monkey(1);
      continue;
    }
    ASSERT_TRUE(BackToTheTopics(*app));
    OpenBridge();
  }
  ASSERT_TRUE(Scenes::IsLoaded("Exercise_Addition"));
  while (!Game().IsComplete()) FinishTheRound();
  EXPECT_TRUE(app->StepUntil([] { return OutroIsUp(); }, 30));
}

}  // namespace
}  // namespace tesslo
