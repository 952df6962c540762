#include <fmt/format.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/anim/tween.h"
#include "engine/core/json.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/coding/coding_manager.h"
#include "games/coding/coding_robo.h"
#include "games/coding/coding_start_end_manager.h"
#include "games/coding/tile_map_item.h"
#include "learning/data_controller.h"
#include "shell/app_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"
#include "tools/drive/view.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

constexpr int kLesson = 1001;
constexpr int64_t kBlockContent = 100101;
constexpr int64_t kDragContent = 100102;
/// An exercise that the coding table does not hold.
constexpr int kRowless = 99;

/// Plays the coding games through drags and taps where things are seen.
class CodingGames : public AppTest {
 protected:
  /// As from the lesson's screen, which gives the lesson its place in the progress first; a
  /// lesson not yet `begun` has none.
  void OpenExercise(int64_t content, int exercise, SceneLevel level, bool begun = true) {
    if (begun) AppManager::instance->dataController->DataInfo().GetOrAddDataInfo(kLesson);
    std::vector<std::string> bundles = {"StemCoding_MapItem", "StemCoding_Scenes"};
    // An exercise without a row has no bundle of its own either.
    if (exercise != kRowless) bundles.push_back(fmt::format("StemCoding_{}", exercise));
    OpenThroughLoading(*app, {.lesson = kLesson,
                              .subject = 10,
                              .subjectGroup = 23,
                              .exercise = {content, ExerciseType::tesslo2_stem_coding, exercise},
                              .scene = level,
                              .bundles = std::move(bundles)});
  }
  void OpenDragGame() { OpenExercise(kDragContent, 201, SceneLevel::Exercies_Coding_StartEnd); }
  void OpenBlockGame() { OpenExercise(kBlockContent, 101, SceneLevel::Exercies_Coding); }

  /// The middle of where the object of that name is seen, in window pixels from the top left.
  static Vec2 Seen(const std::string& name) {
    for (const SeenObject& seen : SeeObjects()) {
      if (seen.path.ends_with("/" + name) && seen.rect.size() == 4) {
        return {seen.rect[0] + seen.rect[2] / 2.0f, seen.rect[1] + seen.rect[3] / 2.0f};
      }
    }
    ADD_FAILURE() << name << " is not seen";
    return {0, 0};
  }
  static Vec2 Seen(const Object& object) {
    const std::optional<Rect> rect = ScreenRectOf(object);
    if (!rect) ADD_FAILURE() << object.Path() << " is not seen";
    return rect ? FlipY(rect->Center()) : Vec2(0);
  }
  static CodingManager& Game() { return *CodingManager::_instance; }
  /// Once the game takes blocks.
  void WaitPlayable() {
    ASSERT_TRUE(app->StepUntil([] {
      const Object* block = Scenes::FindObject("Block0");
      return CodingManager::_instance && block && block->IsActiveInTree() &&
             block->Get<Block>()->isDragging && !CodingManager::isPlay;
    }));
  }
  /// Drags the palette block `place` into slot `slot`.
  void PutBlock(int place, int slot) {
    ASSERT_LT(slot, static_cast<int>(Game().Slots().size()));
    app->Drag(Seen(fmt::format("Block{}", place)), Seen(fmt::format("empty_{}", slot)));
    app->Step(0.1);
  }
  void PressStart() { app->Tap(Seen("StartButton")); }
  /// Whether slot `slot` lies whole inside the strip's window.
  bool SlotInView(int slot) {
    const std::optional<Rect> strip = ScreenRectOf(*Scenes::FindObject("Strip"));
    const std::optional<Rect> box = ScreenRectOf(Game().Slots()[slot]->Owner());
    return strip && box && box->Min().x >= strip->Min().x - 1 && box->Max().x <= strip->Max().x + 1;
  }
  /// Drags palette block `place` into slot `slot`; a slot out of view is brought in by holding
  /// the block over the strip's right arrow on the way, as a child would.
  void PutBlockAnywhere(int place, int slot) {
    const Object& content = Scenes::FindObject("Strip")->FindChild("Viewport")->Child(0);
    // The strip glides on for a moment after an arrow lets go.
    ASSERT_TRUE(app->StepUntil([&] { return !Tweens::IsTweening(content); }, 5));
    if (SlotInView(slot)) {
      PutBlock(place, slot);
    } else {
      const float before = content.LocalPosition().x;
      app->Press(Seen(fmt::format("Block{}", place)));
      app->MoveTo(Seen("Strip"), 0.3);
      app->MoveTo(Seen("right_arrow"), 0.2);
      EXPECT_TRUE(app->StepUntil([&] { return SlotInView(slot); }, 10))
          << "holding a block over the arrow scrolls the strip";
      EXPECT_LT(content.LocalPosition().x, before);
      app->MoveTo(Seen("Strip"), 0.2);
      ASSERT_TRUE(app->StepUntil([&] { return !Tweens::IsTweening(content); }, 5));
      app->MoveTo(Seen(Game().Slots()[slot]->Owner()), 0.3);
      app->Release();
      app->Step(0.1);
    }
    EXPECT_TRUE(Game().Slots()[slot]->onBlock) << "slot " << slot;
  }
  /// The programs of the three maps of exercise 101, each played once the stage takes blocks.
  void SolveEveryBlockMap() {
    const std::vector<std::vector<std::pair<int, int>>> programs = {
        {{0, 0}, {0, 1}},
        {{0, 0}, {2, 1}, {1, 2}, {0, 3}},
        {{1, 0}, {0, 1}, {0, 2}, {2, 3}},
    };
    for (size_t map = 0; map < programs.size(); ++map) {
      WaitPlayable();
      for (const auto& [place, slot] : programs[map]) PutBlock(place, slot);
      PressStart();
      ASSERT_TRUE(
          app->StepUntil([&] { return Game().GamePlayCount() == static_cast<int>(map) + 1; }, 40));
    }
    ASSERT_TRUE(app->StepUntil([] { return Game().IsComplete(); }, 10));
    app->Step(3);
  }

  std::vector<Json> Events() { return ReceivedLearningEvents(*app, Service()); }
  static std::vector<std::string> Answers(const std::vector<Json>& events) {
    return Specifics(events, "action_response");
  }
};

TEST_F(CodingGames, BlocksDraggedIntoTheSlotsWalkTheRobotHomeOnEveryMapUpToTheOutro) {
  Start();
  app->Home();
  OpenBlockGame();
  app->WaitText("Help Bip get home! Put the arrows in the boxes, then press go.");
  Shot("block_intro");
  // The first visit shows a block carried to the first slot, then a tap on start.
  ASSERT_TRUE(app->StepUntil([] { return Scenes::FindObject("DragHand") != nullptr; }, 30));
  app->Step(1.2);
  Shot("block_tutorial");
  // The hand carries a picture of the block it starts on, under its fingers.
  const Object* carried = Scenes::FindObject("DragHand")->FindChild("CarriedBlock");
  ASSERT_TRUE(carried);
  EXPECT_EQ(carried->Get<Image>()->sprite, Scenes::FindObject("Block0")->Get<Image>()->sprite);
  WaitPlayable();
  Shot("block_start");
  // One row: START, road, tile, road, END.
  PutBlock(0, 0);
  PutBlock(0, 1);
  EXPECT_EQ(Game().StartState(), StartBtnState::On);
  Shot("block_filled");
  PressStart();
  app->Step(3);
  Shot("block_walking");
  ASSERT_TRUE(app->StepUntil([] { return Game().GamePlayCount() == 1; }, 30));
  Shot("block_home");
  // The apple on the first tile, then down and right: palette right, down, obtain.
  WaitPlayable();
  Shot("block_map1");
  for (const auto& [place, slot] : {std::pair{0, 0}, {2, 1}, {1, 2}, {0, 3}}) PutBlock(place, slot);
  PressStart();
  app->Step(9.5);
  Shot("block_collecting");
  ASSERT_TRUE(app->StepUntil([] { return Game().GamePlayCount() == 2; }, 40));
  // The barrier bars the way right: down, right, right, up; palette right, down, up.
  WaitPlayable();
  Shot("block_map2");
  for (const auto& [place, slot] : {std::pair{1, 0}, {0, 1}, {0, 2}, {2, 3}}) PutBlock(place, slot);
  PressStart();
  ASSERT_TRUE(app->StepUntil([] { return Game().IsComplete(); }, 40));
  app->Step(3);
  Shot("block_outro");
  EXPECT_TRUE(app->Shows("Beep boop, hooray! Bip is home. You did it in 00:") ||
              app->Shows("Great coding! That took 00:"));
  app->Tap("Done");
  app->WaitScene("MainScene");
  const std::vector<Json> events = Events();
  EXPECT_THAT(Answers(events),
              ElementsAre(R"({"answer":["right","right"],"causeFail":"null","isCorrect":true})",
                          R"({"answer":["right","get","down","right"],"causeFail":"null",)"
                          R"("isCorrect":true})",
                          R"({"answer":["down","right","right","up"],"causeFail":"null",)"
                          R"("isCorrect":true})"));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(Scrub(events.back()),
            R"({"msgType":5403,"sessionId":"","contentsMid":100101,"subjectMid":23,)"
            R"("lessonId":1001,"contentTypeMid":55,"contentId":101,)"
            R"("exercisePercentage":1.0,"isCompleted":true,"version":1,)"
            R"("appId":"Tesslo2_Stem","contentAdditionalFields":""})");
}

TEST_F(CodingGames, EachFailedRunSaysWhyAndKeepsTheProgramForTheNextTry) {
  Start();
  app->Home();
  OpenBlockGame();
  WaitPlayable();
  // A gap in the program: the first block runs, then the empty slot blinks.
  PutBlock(0, 0);
  PutBlock(0, 2);
  PressStart();
  app->Step(6);
  Shot("block_blank");
  WaitPlayable();
  ASSERT_TRUE(Game().Slots()[0]->onBlock && Game().Slots()[2]->onBlock) << "the program stays";
  // Stopped by the child while the robot walks: the robot is back on START at once.
  PressStart();
  app->Step(2);
  PressStart();
  WaitPlayable();
  // Down leads off the board: every step stays on the spot until the slots run out.
  app->Tap(Seen("Clear"));
  for (int slot = 0; slot < 4; ++slot) PutBlock(1, slot);
  PressStart();
  ASSERT_TRUE(app->StepUntil([] { return CodingManager::isPlay; }));
  WaitPlayable();
  // Then the way home.
  app->Tap(Seen("Clear"));
  PutBlock(0, 0);
  PutBlock(0, 1);
  PressStart();
  ASSERT_TRUE(app->StepUntil([] { return Game().GamePlayCount() == 1; }, 40));
  const std::vector<Json> events = Events();
  ExpectAnswerOrders(events, "Exercies_Coding");
  EXPECT_THAT(
      Answers(events),
      ElementsAre(
          R"({"answer":["right","blank","right"],"causeFail":"blank","isCorrect":false})",
          R"({"answer":["right","blank","right"],"causeFail":"stop_button","isCorrect":false})",
          R"({"answer":["down","down","down","down"],"causeFail":"stopped_in_middle","isCorrect":false})",
          R"({"answer":["right","right"],"causeFail":"null","isCorrect":true})"));
}

TEST_F(CodingGames, ABlockInHandWhenASecondFingerStartsTheRunFliesHomeAndCanBeDraggedAgain) {
  Start();
  app->Home();
  OpenBlockGame();
  WaitPlayable();
  PutBlock(0, 0);
  // One finger lifts a block out of the palette; another presses start meanwhile.
  app->Press(Seen("Block1"));
  app->MoveTo(Seen("empty_1"), 0.3);
  const Vec2 start = FlipY(Seen("StartButton"));
  InputFeed::Finger(1, TouchPhase::Began, start);
  app->StepFrame();
  InputFeed::Finger(1, TouchPhase::Ended, start);
  app->StepFrame();
  ASSERT_EQ(Game().StartState(), StartBtnState::Stop);
  app->Release();
  app->Step(0.5);
  Shot("block_run_took_the_block");
  EXPECT_FALSE(Game().Slots()[1]->onBlock) << "the run took the block from the finger";
  EXPECT_FALSE(Scenes::FindObject("Canvas_UI")->FindChild("Block1"))
      << "the copy in the finger's hold flew home";
  PressStart();
  WaitPlayable();
  PutBlock(1, 1);
  EXPECT_TRUE(Game().Slots()[1]->onBlock) << "the block is dragged again";
}

TEST_F(CodingGames, HomeWithoutTheApplesShowsWhatIsStillMissing) {
  Start();
  app->Home();
  OpenExercise(kBlockContent, 102, SceneLevel::Exercies_Coding);
  WaitPlayable();
  // Eight slots: the strip's arrows follow the play.
  EXPECT_TRUE(Scenes::FindObject("right_arrow")->Get<Button>()->IsInteractable());
  Shot("block_apples");
  // Right, right, down: home over the star, past both apples.
  PutBlock(0, 0);
  PutBlock(0, 1);
  PutBlock(1, 2);
  PressStart();
  EXPECT_FALSE(Scenes::FindObject("right_arrow")->Get<Button>()->IsInteractable());
  // The bubble of the stage's start goes as the robot sets off, and comes back at home.
  ASSERT_TRUE(app->StepUntil([] { return Scenes::FindObject("popup") == nullptr; }, 10));
  ASSERT_TRUE(app->StepUntil([] { return Scenes::FindObject("popup") != nullptr; }, 40));
  app->Step(1);
  Shot("block_no_object");
  WaitPlayable();
  EXPECT_THAT(Answers(Events()), ElementsAre(R"({"answer":["right","right","down"],)"
                                             R"("causeFail":"no_object","isCorrect":false})"));
}

TEST_F(CodingGames, BackInTheMiddleOfARunRecordsAnUnfinishedResultOnce) {
  Start();
  app->Home();
  OpenBlockGame();
  WaitPlayable();
  PutBlock(0, 0);
  PressStart();
  app->Step(1.5);
  app->Tap("Back");
  app->WaitScene("MainScene");
  std::vector<std::string> closes;
  for (const Json& event : Events()) {
    if (event.value("msgType", 0) == 5403 || event.value("eventName", "") == "unit_close") {
      closes.push_back(Scrub(event));
    }
  }
  EXPECT_THAT(closes,
              ElementsAre(R"({"msgType":5501,"sessionId":"","contentsMid":100101,"subjectMid":10,)"
                          R"("lessonId":1001,"contentTypeMid":55,"contentId":101,)"
                          R"("specificField":"{\"closeButton\":\"back\"}","version":1,)"
                          R"("appID":"Tesslo2_Stem","eventName":"unit_close"})",
                          R"({"msgType":5403,"sessionId":"","contentsMid":100101,"subjectMid":23,)"
                          R"("lessonId":1001,"contentTypeMid":55,"contentId":101,)"
                          R"("exercisePercentage":0.0,"isCompleted":false,"version":1,)"
                          R"("appId":"Tesslo2_Stem","contentAdditionalFields":""})"));
}

TEST_F(CodingGames, RobotsDroppedOnTheStartsRollHomeOneAfterTheOtherUpToTheOutro) {
  Start();
  app->Home();
  OpenDragGame();
  app->WaitText("Put each robot on a start! It will find the way home.");
  // The first visit shows the way to the first START.
  Object& hand = *CodingStartEndManager::_instance->handTransform;
  ASSERT_TRUE(
      app->StepUntil([&] { return hand.IsActiveInTree() && Tweens::IsTweening(hand); }, 30));
  // Once the hand is on the START, it goes and the robots wait for the child.
  ASSERT_TRUE(app->StepUntil([&] { return !Tweens::IsTweening(hand); }));
  Shot("drag_hand_on_start");
  app->StepFrame();
  app->StepFrame();
  Shot("drag_hand_gone");
  EXPECT_FALSE(hand.IsActiveInTree());
  EXPECT_TRUE(CodingStartEndManager::_instance->Robots()[0]->isPlay_);
  const auto ready = [] {
    const auto* game = CodingStartEndManager::_instance.Get();
    return game && game->IsBoardReady() && !game->Robots().empty() && game->Robots()[0]->isPlay_;
  };
  ASSERT_TRUE(app->StepUntil(ready, 40));
  Shot("drag_start");
  auto& game = *CodingStartEndManager::_instance;
  const auto tileAt = [](GridCell cell) -> Object* {
    for (TileMapItem* tile : Scenes::FindAll<TileMapItem>()) {
      if (tile->tileX == cell.x && tile->tileY == cell.y) return &tile->Owner();
    }
    return nullptr;
  };
  const auto freeStart = [] {
    for (TileMapItem* tile : Scenes::FindAll<TileMapItem>()) {
      if (tile->tileType == TileType::START && tile->isPossible) return &tile->Owner();
    }
    return static_cast<Object*>(nullptr);
  };
  // A drop on the grass sends the robot back to its place.
  const Vec3 home = game.Robots()[0]->Owner().LocalPosition();
  app->Drag(Seen(game.Robots()[0]->Owner()), Seen(*tileAt({2, 0})));
  app->Step(0.2);
  EXPECT_EQ(game.Robots()[0]->Owner().LocalPosition(), home);
  int drops = 1;
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_TRUE(app->StepUntil(ready, 40));
    if (stage == 2) Shot("drag_map2");
    const size_t robots = game.Robots().size();
    for (size_t i = 0; i < robots; ++i) {
      DragRoboController& robot = *game.Robots()[i];
      ASSERT_TRUE(app->StepUntil([&] { return robot.isPlay_; }, 40));
      Object* start = freeStart();
      ASSERT_TRUE(start);
      app->Drag(Seen(robot.Owner()), Seen(*start));
      ++drops;
      if (stage == 0 && i == 0) {
        app->Step(2);
        Shot("drag_rolling");
      }
    }
    ASSERT_TRUE(app->StepUntil([&] { return game.GamePlayCount() == stage + 1; }, 60));
    if (stage == 0) Shot("drag_home");
  }
  ASSERT_TRUE(app->StepUntil([&] { return game.IsComplete(); }, 10));
  app->Step(3);
  Shot("drag_outro");
  EXPECT_TRUE(app->Shows("All the robots are home! You did it in") ||
              app->Shows("Beep beep, well done! That took"));
  app->Tap("Done");
  app->WaitScene("MainScene");
  const std::vector<Json> events = Events();
  ExpectAnswerOrders(events, "Exercies_Coding_StartEnd");
  const std::vector<std::string> answers = Answers(events);
  ASSERT_EQ(answers.size(), static_cast<size_t>(drops));
  EXPECT_THAT(answers[0],
              testing::MatchesRegex(
                  R"(\{"line":\[(\{"x":"-?[0-9.]+","y":"-?[0-9.]+"\},?)+\],"isCorrect":false\})"));
  for (size_t i = 1; i < answers.size(); ++i) {
    EXPECT_THAT(answers[i], testing::EndsWith(R"(],"isCorrect":true})"));
  }
  EXPECT_EQ(Scrub(events.back()),
            R"({"msgType":5403,"sessionId":"","contentsMid":100102,"subjectMid":23,)"
            R"("lessonId":1001,"contentTypeMid":55,"contentId":201,)"
            R"("exercisePercentage":1.0,"isCompleted":true,"version":1,)"
            R"("appId":"Tesslo2_Stem","contentAdditionalFields":""})");
}

TEST_F(CodingGames, BackWhileARobotRollsLeavesTheDragGameUnfinished) {
  Start();
  app->Home();
  OpenDragGame();
  ASSERT_TRUE(app->StepUntil(
      [] {
        const auto* game = CodingStartEndManager::_instance.Get();
        return game && !game->Robots().empty() && game->Robots()[0]->isPlay_;
      },
      40));
  auto& game = *CodingStartEndManager::_instance;
  Object* start = nullptr;
  for (TileMapItem* tile : Scenes::FindAll<TileMapItem>()) {
    if (!start && tile->tileType == TileType::START) start = &tile->Owner();
  }
  ASSERT_TRUE(start);
  app->Drag(Seen(game.Robots()[0]->Owner()), Seen(*start));
  app->Step(1.5);
  app->Tap("Back");
  app->WaitScene("MainScene");
  const std::vector<Json> events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(Scrub(events.back()),
            R"({"msgType":5403,"sessionId":"","contentsMid":100102,"subjectMid":23,)"
            R"("lessonId":1001,"contentTypeMid":55,"contentId":201,)"
            R"("exercisePercentage":0.0,"isCompleted":false,"version":1,)"
            R"("appId":"Tesslo2_Stem","contentAdditionalFields":""})");
  EXPECT_EQ(Answers(events).size(), 1u);
}

TEST_F(CodingGames, PlayAgainStartsTheFirstMapAfreshAndKeepsTheFinishedResult) {
  Start();
  app->Home();
  OpenBlockGame();
  SolveEveryBlockMap();
  app->Tap("Restart");
  WaitPlayable();
  EXPECT_EQ(Game().GamePlayCount(), 0);
  EXPECT_FALSE(Game().IsComplete());
  EXPECT_TRUE(std::ranges::none_of(Game().Slots(), [](const auto& slot) { return slot->onBlock; }));
  std::vector<double> results;
  for (const Json& event : Events()) {
    if (event.value("msgType", 0) == 5403)
      results.push_back(event.value("exercisePercentage", -1.0));
  }
  EXPECT_THAT(results, ElementsAre(1.0));
}

TEST_F(CodingGames, RandomTapsAndDragsLeaveNothingBroken) {
  Start();
  app->Home();
  const auto inGame = [] {
    return Scenes::IsLoaded("Exercies_Coding") || Scenes::IsLoaded("Exercies_Coding_StartEnd");
  };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    round % 2 == 0 ? OpenBlockGame() : OpenDragGame();
    // In short bursts, so that the monkey leaves no more than the game.
    for (int second = 0; second < 8 + 6 * round && inGame(); ++second) app->Monkey(1);
    if (inGame()) app->Key("Escape");
    app->WaitScene("MainScene");
  }
}

TEST_F(CodingGames, OnceClearedTheBlockGameGoesFromTheIntroStraightToPlay) {
  InEarlierRun([&] {
    Start();
    app->Home();
    OpenBlockGame();
    SolveEveryBlockMap();
    app->Tap("Done");
    app->WaitScene("MainScene");
  });
  Start();
  app->Home();
  OpenBlockGame();
  app->WaitText("Help Bip get home! Put the arrows in the boxes, then press go.");
  bool handShown = false;
  ASSERT_TRUE(app->StepUntil(
      [&] {
        handShown = handShown || Scenes::FindObject("DragHand") != nullptr;
        const Object* block = Scenes::FindObject("Block0");
        return block && block->Get<Block>()->isDragging;
      },
      30));
  EXPECT_FALSE(handShown);
}

TEST_F(CodingGames, NeitherGameShowsTheWayInALessonWithoutProgress) {
  Start();
  app->Home();
  for (const SceneLevel level :
       {SceneLevel::Exercies_Coding, SceneLevel::Exercies_Coding_StartEnd}) {
    SCOPED_TRACE(EnumName(level));
    const bool blocks = level == SceneLevel::Exercies_Coding;
    if (blocks) {
      OpenExercise(kBlockContent, 101, level, false);
    } else {
      OpenExercise(kDragContent, 201, level, false);
    }
    const auto playable = [blocks] {
      if (blocks) {
        const Object* block = Scenes::FindObject("Block0");
        return block && block->Get<Block>()->isDragging;
      }
      const auto& robots = CodingStartEndManager::_instance->Robots();
      return !robots.empty() && robots[0] && robots[0]->isPlay_;
    };
    bool handShown = false;
    ASSERT_TRUE(app->StepUntil(
        [&] {
          const Object* hand = blocks ? Game().dragHandTransform.Get()
                                      : CodingStartEndManager::_instance->handTransform.Get();
          handShown = handShown || (hand && hand->IsActiveInTree());
          return playable();
        },
        30));
    EXPECT_FALSE(handShown);
    app->Key("Escape");
    app->WaitScene("MainScene");
  }
}

TEST_F(CodingGames, WithoutItsRowEitherGameSaysSoGoesBackAndRecordsNoResult) {
  Start();
  app->Home();
  for (const SceneLevel level :
       {SceneLevel::Exercies_Coding, SceneLevel::Exercies_Coding_StartEnd}) {
    SCOPED_TRACE(EnumName(level));
    OpenExercise(kBlockContent, kRowless, level);
    app->WaitScene("MainScene");
    app->Step(1);
    EXPECT_THAT(app->TakeErrors(), ElementsAre("not found MasterInfoTessloCounting id : 99"));
  }
  // Only the openings are recorded: no result, no answer, no close.
  const std::vector<Json> events = Events();
  EXPECT_EQ(events.size(), 2u);
  for (const Json& event : events) EXPECT_EQ(event.value("eventName", ""), "unit_open");
}

TEST_F(CodingGames, ABeltCarriesARobotUpToThePathHome) {
  Start();
  app->Home();
  OpenExercise(kDragContent, 202, SceneLevel::Exercies_Coding_StartEnd);
  ASSERT_TRUE(app->StepUntil(
      [] {
        const auto* game = CodingStartEndManager::_instance.Get();
        return game && game->IsBoardReady() && !game->Robots().empty() &&
               game->Robots()[0]->isPlay_;
      },
      40));
  auto& game = *CodingStartEndManager::_instance;
  Shot("drag_belts");
  // Both robots start under a belt that carries them up to the top row's path.
  for (DragRoboController* robot : {game.Robots()[0].Get(), game.Robots()[1].Get()}) {
    ASSERT_TRUE(app->StepUntil([&] { return robot->isPlay_; }, 40));
    Object* start = nullptr;
    for (TileMapItem* tile : Scenes::FindAll<TileMapItem>()) {
      if (!start && tile->tileType == TileType::START && tile->isPossible) start = &tile->Owner();
    }
    ASSERT_TRUE(start);
    app->Drag(Seen(robot->Owner()), Seen(*start));
    if (robot == game.Robots()[0].Get()) {
      app->Step(2.5);
      Shot("drag_on_belt");
    }
  }
  ASSERT_TRUE(app->StepUntil([&] { return game.GamePlayCount() == 1; }, 60));
  EXPECT_THAT(Answers(Events()), testing::Each(testing::EndsWith(R"(],"isCorrect":true})")));
}

TEST_F(CodingGames, BeltsCarryTheRobotSlowlyAndLongProgramsScrollUnderTheCarriedBlock) {
  Start();
  app->Home();
  OpenExercise(kBlockContent, 102, SceneLevel::Exercies_Coding);
  // Both apples, one at each end of the first column and row: palette right, down, up, obtain.
  WaitPlayable();
  for (const auto& [place, slot] :
       {std::pair{1, 0}, {3, 1}, {2, 2}, {0, 3}, {3, 4}, {1, 5}, {0, 6}}) {
    PutBlockAnywhere(place, slot);
  }
  PressStart();
  ASSERT_TRUE(app->StepUntil([] { return Game().GamePlayCount() == 1; }, 60));
  // One step right puts the robot beside a belt; three belts take it round to the apple.
  WaitPlayable();
  Shot("block_belts");
  for (const auto& [place, slot] : {std::pair{0, 0}, {3, 1}, {1, 2}, {0, 3}}) PutBlock(place, slot);
  PressStart();
  CodingRoboController& robot = *Scenes::FindAll<CodingRoboController>().at(0);
  const auto onBelt = [&] {
    return robot.touchedTile && robot.touchedTile->tileType >= TileType::MOVING_VERTICAL_UP &&
           robot.touchedTile->tileType <= TileType::MOVING_HORIZONTAL_RIGHT;
  };
  const auto covered = [&](double seconds) {
    const Vec3 from = robot.Owner().LocalPosition();
    app->Step(seconds);
    return glm::length(robot.Owner().LocalPosition() - from);
  };
  // Walking on the road first, then carried, at a third of the pace at the most.
  ASSERT_TRUE(app->StepUntil([&] { return Tweens::IsTweening(robot.Owner()); }, 10));
  const float walked = covered(0.5);
  ASSERT_GT(walked, 0);
  ASSERT_TRUE(app->StepUntil(onBelt, 20));
  app->Step(0.1);
  Shot("block_on_belt");
  EXPECT_LT(covered(0.5), 0.75f * walked);
  // The carry ends as a step does, with its slot brought back to rest, before the next slot runs.
  const auto resting = [](int slot) {
    return Tweens::IsTweening(Game().Slots()[slot]->item->Owner());
  };
  ASSERT_TRUE(app->StepUntil([&] { return resting(0) || resting(1); }, 30));
  EXPECT_TRUE(resting(0));
  ASSERT_TRUE(app->StepUntil([] { return Game().GamePlayCount() == 2; }, 60));
  // Twelve slots: down to the first star, the belt, up and round to the second, down home.
  // Palette right, down, up, left, obtain.
  WaitPlayable();
  Shot("block_twelve_slots");
  const std::vector<int> program = {1, 1, 4, 0, 2, 2, 0, 4, 3, 1, 1, 0};
  for (size_t slot = 0; slot < program.size(); ++slot) {
    PutBlockAnywhere(program[slot], static_cast<int>(slot));
  }
  Shot("block_twelve_filled");
  PressStart();
  app->Step(20);
  Shot("block_twelve_running");
  ASSERT_TRUE(app->StepUntil([] { return Game().IsComplete(); }, 120));
  EXPECT_THAT(
      Answers(Events()),
      ElementsAre(
          R"({"answer":["down","get","up","right","get","down","right"],"causeFail":"null",)"
          R"("isCorrect":true})",
          R"({"answer":["right","get","down","right"],"causeFail":"null","isCorrect":true})",
          R"({"answer":["down","down","get","right","up","up","right","get","left","down",)"
          R"("down","right"],"causeFail":"null","isCorrect":true})"));
}

}  // namespace
}  // namespace tesslo
