#include <fmt/format.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "games/coding/coding_manager.h"
#include "games/coding/coding_start_end_manager.h"
#include "learning/datacollection/data_collection_sender.h"
#include "learning/sequence_manager.h"
#include "shell/boot/loading_manager.h"
#include "shell/global_state_data.h"
#include "tests/support/app_test.h"
#include "tools/drive/view.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

constexpr int kLesson = 1001;
constexpr int64_t kBlockContent = 100101;
constexpr int64_t kDragContent = 100102;

/// Plays the coding games through drags and taps where things are seen.
class CodingGames : public AppTest {
 protected:
  void OpenExercise(int64_t content, int exercise, SceneLevel level) {
    GlobalStateData::subjectID = 10;
    GlobalStateData::subjectGroupID = 23;
    GlobalStateData::lessonID = kLesson;
    GlobalStateData::exerciseInfo = {content, ExerciseType::tesslo2_stem_coding, exercise};
    GlobalStateData::masterdata_version = 1;
    SequenceManager::ShowStart(true);
    std::vector<std::string> bundles = {"StemCoding_MapItem", "StemCoding_Scenes",
                                        fmt::format("StemCoding_{}", exercise)};
    LoadingManager::AddBundleList(bundles);
    LoadingManager::StartLoading(level);
    const std::string scene(EnumName(level));
    ASSERT_TRUE(app->StepUntil([&] { return app->CanTap("Pair/Yes") || Scenes::IsLoaded(scene); }));
    if (app->CanTap("Pair/Yes")) app->Tap("Pair/Yes");
    app->WaitScene(scene);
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
  void Shot(const std::string& name) {
    if (const char* folder = std::getenv("CODING_SHOTS")) {
      app->Screenshot(fmt::format("{}/{}.png", folder, name));
    }
  }

  std::vector<Json> Events() {
    app->StepUntil([] { return DataCollectionSender::instance->Count() == 0; });
    std::vector<Json> events;
    for (const std::string& body : Service().Journal()) {
      if (body.starts_with(R"({"msgType":5501)") || body.starts_with(R"({"msgType":5403)")) {
        events.push_back(Json::parse(body));
      }
    }
    return events;
  }
  static std::vector<std::string> Answers(const std::vector<Json>& events) {
    std::vector<std::string> found;
    for (const Json& event : events) {
      if (event.value("eventName", "") == "action_response") {
        found.push_back(event.value("specificField", ""));
      }
    }
    return found;
  }
};

TEST_F(CodingGames, BlocksDraggedIntoTheSlotsWalkTheRobotHome) {
  Start();
  app->Home();
  OpenBlockGame();
  app->WaitText("Help Bip get home! Put the arrows in the boxes, then press go.");
  Shot("block_intro");
  WaitPlayable();
  Shot("block_start");
  // The first map: START, road, tile, road, END in one row; right twice.
  PutBlock(0, 0);
  PutBlock(0, 1);
  EXPECT_EQ(Game().StartState(), StartBtnState::On);
  Shot("block_filled");
  PressStart();
  app->Step(3);
  Shot("block_walking");
  ASSERT_TRUE(app->StepUntil([] { return Game().GamePlayCount() == 1; }, 30));
  Shot("block_home");
  const std::vector<std::string> answers = Answers(Events());
  EXPECT_THAT(answers,
              ElementsAre(R"({"answer":["right","right"],"causeFail":"null","isCorrect":true})"));
}

TEST_F(CodingGames, RobotsDroppedOnTheStartsRollHomeOneAfterTheOther) {
  Start();
  app->Home();
  OpenDragGame();
  app->WaitText("Put each robot on a start! It will find the way home.");
  ASSERT_TRUE(app->StepUntil(
      [] {
        const auto* game = CodingStartEndManager::_instance.Get();
        return game && game->IsBoardReady() && !game->Robots().empty() &&
               game->Robots()[0]->isPlay_;
      },
      40));
  Shot("drag_start");
  auto& game = *CodingStartEndManager::_instance;
  const auto startAt = [](int x, int y) -> Object& {
    for (TileMapItem* tile : Scenes::FindAll<TileMapItem>()) {
      if (tile->tileX == x && tile->tileY == y) return tile->Owner();
    }
    throw std::runtime_error("no such tile");
  };
  // A drop on the grass sends the robot home.
  app->Drag(Seen(game.Robots()[0]->Owner()), Seen(startAt(2, 0)));
  app->Step(0.2);
  app->Drag(Seen(game.Robots()[0]->Owner()), Seen(startAt(0, 0)));
  app->Step(2);
  Shot("drag_rolling");
  ASSERT_TRUE(app->StepUntil([&] { return game.Robots()[1]->isPlay_; }, 40));
  app->Drag(Seen(game.Robots()[1]->Owner()), Seen(startAt(0, 2)));
  ASSERT_TRUE(app->StepUntil([&] { return game.GamePlayCount() == 1; }, 40));
  Shot("drag_home");
  const std::vector<std::string> answers = Answers(Events());
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_THAT(answers[0], testing::EndsWith(R"(],"isCorrect":false})"));
  EXPECT_THAT(answers[1], testing::EndsWith(R"(],"isCorrect":true})"));
  EXPECT_THAT(answers[2], testing::EndsWith(R"(],"isCorrect":true})"));
}

}  // namespace
}  // namespace tesslo
