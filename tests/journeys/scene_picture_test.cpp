/*
 * Plays the tap-an-animal picture exercise through the real app, then checks what the screen shows
 * and which learning events reached the service. The helpers poll the static flags of
 * SceneStageManager and the scene tree, so a tap that has to count waits until the picture
 * listens. Tests that check events note the journal's length before opening the picture and look
 * only at what was added later. The hand hint depends on whether the habitat was cleared before,
 * so one test first plays a whole earlier run.
 */
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/scene/stem_scene_manager.h"
#include "learning/sequence_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"

namespace tesslo {
namespace {

using LearningEvents::Results;
using testing::ElementsAre;

constexpr int kLesson = 901;
constexpr int64_t kContent = 90102;
// A habitat's number is both the exercise opened and the end of its bundle's name: 20001 asks for
// "Scene_20001".
constexpr int kWood = 20001;
constexpr int kHome = 20005;

/// Taps the animals of a habitat where they are seen, as a child would.
class ScenePicture : public AppTest {
 protected:
  void OpenPicture(int exercise) {
    OpenThroughLoading(*app, {.lesson = kLesson,
                              .exercise = {kContent, ExerciseType::tesslo2_stem_scene, exercise},
                              .scene = SceneLevel::Exercise_Scene,
                              .bundles = {"Scene_Scenes", "Scene_" + std::to_string(exercise)}});
  }
  /// Taps count once the veil has gone and nothing plays.
  static bool IsListening() {
    // The lookup stands before the dereference, so polling while the scene still loads gives false
    // instead of reaching through null.
    return !SceneStageManager::isFade && !SceneStageManager::isPlaying &&
           !SceneStageManager::isFinish && Scenes::FindObject("Animals") &&
           Scenes::FindObject("Animals")->IsActiveInTree();
  }
  static bool HandShows() {
    // A missing overlay, hand or image counts as no hand. While the hand fades, it counts as shown
    // only above half opacity, so false can still mean a faint hand.
    const Object* overlay = Scenes::FindObject("Overlay");
    const Object* hand = overlay ? overlay->FindChild("Hand/Hand") : nullptr;
    const auto* image = hand ? hand->Get<Image>() : nullptr;
    return image && image->IsEnabled() && image->color.a > 0.5f;
  }
  // The short step lets the tap start the word. Without it the second wait could pass at once,
  // because isPlaying would still be false from before the tap. A failed assertion here leaves
  // only this helper, and the calling test goes on.
  void TapAndHear(const std::string& animal) {
    ASSERT_TRUE(app->StepUntil(IsListening, 15)) << animal;
    app->Tap(animal);
    app->Step(0.1);
    ASSERT_TRUE(app->StepUntil([] { return !SceneStageManager::isPlaying; }, 10))
        << animal << " said its word";
  }
  // The list has to include every group not yet heard, or the outro never comes and the last wait
  // fails.
  void PlayThrough(std::initializer_list<const char*> animals) {
    for (const char* animal : animals) TapAndHear(animal);
    ASSERT_TRUE(app->StepUntil(ExerciseOutroIsUp, 10));
  }
  // The caller has to call Start again afterwards; this run ends back in the main scene.
  void ClearInAnEarlierRun(int exercise, std::initializer_list<const char*> animals) {
    InEarlierRun([&] {
      Start();
      app->Home();
      OpenPicture(exercise);
      PlayThrough(animals);
      app->Step(0.6);
      app->Tap("Done");
      app->WaitScene("MainScene");
    });
  }
};

TEST_F(ScenePicture, TheHandShowsWhereToTapThenEveryAnimalSaysItsWordToTheOutro) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  OpenPicture(kWood);
  app->WaitText("Who lives at the edge of the wild wood? Tap each animal to hear its name!");
  app->Step(1);
  Shot("intro");
  ASSERT_TRUE(app->StepUntil(HandShows, 30)) << "a first visit shows the hand after the fade";
  Shot("hand");
  // A tap while the hand shows does nothing.
  app->Tap("Lion");
  app->Step(0.8);
  EXPECT_FALSE(app->Shows("lion"));
  ASSERT_TRUE(app->StepUntil([] { return !HandShows(); }, 5));
  // The hand comes again after 4 s without a tap, until the first word is spoken.
  EXPECT_TRUE(app->StepUntil(HandShows, 6));
  ASSERT_TRUE(app->StepUntil(IsListening, 5));

  TapAndHear("Bear");
  EXPECT_TRUE(app->Shows("bear"));
  Shot("bear");
  // A tap during a word does nothing; the same group tapped again says its word again.
  app->Tap("Elephant");
  // The first of these taps starts the word, so the second one and the tap on the fox both fall
  // inside it.
  app->Tap("Elephant");
  app->Step(0.2);
  app->Tap("Fox");
  ASSERT_TRUE(app->StepUntil(IsListening, 10));
  EXPECT_FALSE(app->Shows("fox"));
  TapAndHear("Elephant");
  // Waits the full 6 s when all is well, longer than the 4 s after which an idle hand would
  // return.
  EXPECT_FALSE(app->StepUntil(HandShows, 6)) << "no hand once a word was spoken";
  TapAndHear("Lion");
  // A plain tap, because TapAndHear would already wait for the word's end and so miss the moment
  // before the outro.
  app->Tap("Fox");
  // The outro waits for the last word's end, not its tap.
  app->Step(1.2);
  EXPECT_FALSE(ExerciseOutroIsUp());
  ASSERT_TRUE(app->StepUntil(ExerciseOutroIsUp, 10));
  app->Step(0.6);
  EXPECT_TRUE(app->Shows("You met every animal of the wood!"));
  Shot("outro");
  // The animals stand together between the narrator and the buttons, their words gone.
  app->Step(0.5);
  EXPECT_FALSE(app->Shows("bear"));
  const SequenceManager& frame = *Scenes::Find<SequenceManager>();
  const Rect narrator = *ScreenRectOf(frame.charImage->Owner());
  const Rect restart = *ScreenRectOf(*frame.restartButton);
  // The groups live in world space and the frame in screen space, so each position is projected
  // before comparing. Only the group's own point is compared, not its edges.
  for (const char* animal : {"Bear", "Elephant", "Lion", "Fox"}) {
    const Object* group = Scenes::FindObject(animal);
    const float x = Camera::Main()->WorldToScreen(group->WorldPosition()).x;
    EXPECT_GT(x, narrator.Max().x) << animal;
    EXPECT_LT(x, restart.x) << animal;
  }
  app->Tap("Done");
  app->WaitScene("MainScene");

  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  // Five responses from seven taps after the hand: the elephant counts once for the double tap and
  // once for the later one, while its second tap and the early fox leave none.
  EXPECT_THAT(Specifics(events, "action_response"),
              ElementsAre(R"({"interactedWord":"bear"})", R"({"interactedWord":"elephant"})",
                          R"({"interactedWord":"elephant"})", R"({"interactedWord":"lion"})",
                          R"({"interactedWord":"fox"})"));
  ExpectAnswerOrders(events, "Exercise_Scene");
  std::vector<std::string> shown;
  // The instruction and the outro text name no animal, so this filter drops them. Four remain
  // although five words were spoken, as the elephant's repeat reports no new caption.
  for (const std::string& text : Specifics(events, "text_displayed")) {
    if (text.find("bear") != std::string::npos || text.find("elephant") != std::string::npos ||
        text.find("lion") != std::string::npos || text.find("fox") != std::string::npos) {
      shown.push_back(text);
    }
  }
  EXPECT_EQ(shown.size(), 4u) << "each caption once";
  EXPECT_EQ(Scrub(events.back()),
            R"({"msgType":5403,"sessionId":"","contentsMid":90102,"subjectMid":21,"lessonId":901,)"
            R"("contentTypeMid":54,"contentId":20001,"exercisePercentage":1.0,"isCompleted":true,)"
            R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
}

TEST_F(ScenePicture, AClearedHabitatHasNoHandAndAnUntappedGroupWigglesAfterSevenIdleSeconds) {
  ClearInAnEarlierRun(kHome, {"Cat", "Dog", "Rabbit"});
  Start();
  app->Home();
  OpenPicture(kHome);
  ASSERT_TRUE(app->StepUntil(IsListening, 30));
  EXPECT_FALSE(HandShows());
  TapAndHear("Dog");
  // Gives the first wiggling group's name, or null. The cast is needed because a lambda's return
  // statements must all deduce the same type.
  const auto wiggles = [] {
    for (const char* group : {"Cat", "Dog", "Rabbit"}) {
      Object* holder = Scenes::FindObject(group);
      Object* animal = holder ? holder->FindChild("Animal") : nullptr;
      if (animal && animal->Get<Animator>()->CurrentState().name == "wiggle") return group;
    }
    return static_cast<const char*>(nullptr);
  };
  // The two waits bracket the seven seconds: nothing may wiggle in the first 6.5 s after the dog's
  // word, and something must by 8 s.
  EXPECT_FALSE(app->StepUntil([&] { return wiggles() != nullptr; }, 6.5));
  ASSERT_TRUE(app->StepUntil([&] { return wiggles() != nullptr; }, 1.5));
  EXPECT_NE(std::string(wiggles()), "Dog") << "only a group that has not spoken";
  // The dog has spoken already, so these two complete the three groups.
  PlayThrough({"Cat", "Rabbit"});
}

TEST_F(ScenePicture, BackAtAnyMomentRecordsTheCloseAndAnUnfinishedResult) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  LeaveWithBackAt(*app, [&] { OpenPicture(kHome); }, {0.5, 9.0, 16.0}, 8);
  // The count matches the three leaving moments above, so the two change together.
  ExpectLeftUnfinished(ReceivedLearningEvents(*app, Service(), earlier), 3);
}

TEST_F(ScenePicture, WithoutItsRowThePictureIsLeftAndNothingRecorded) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  // OpenPicture would also ask for a bundle named after 20099, so the launch is spelled out with
  // the shared bundle alone.
  OpenThroughLoading(*app, {.lesson = kLesson,
                            .exercise = {kContent, ExerciseType::tesslo2_stem_scene, 20099},
                            .scene = SceneLevel::Exercise_Scene,
                            .bundles = {"Scene_Scenes"}});
  app->WaitScene("MainScene");
  EXPECT_THAT(
      app->TakeErrors(),
      testing::Contains(testing::HasSubstr("not found MasterInfoTesslo2StemScene : 20099")));
  EXPECT_TRUE(Results(ReceivedLearningEvents(*app, Service(), earlier)).empty());
}

TEST_F(ScenePicture, AfterAMonkeyEveryAnimalCanStillBeHeard) {
  Start();
  app->Home();
  OpenPicture(kHome);
  // Random presses can leave the exercise, so each burst begins by opening it again if needed. The
  // same check follows the loop for the last burst.
  for (int burst = 0; burst < 10; ++burst) {
    if (!Scenes::IsLoaded("Exercise_Scene")) {
      app->WaitScene("MainScene");
      OpenPicture(kHome);
    }
    app->Monkey(1);
  }
  app->Release();
  if (!Scenes::IsLoaded("Exercise_Scene")) {
    app->WaitScene("MainScene");
    OpenPicture(kHome);
  }
  if (ExerciseOutroIsUp()) return;
  for (const char* animal : {"Cat", "Dog", "Rabbit"}) {
    // The monkey may have heard some animals already, so the picture can finish before the list
    // ends. Another TapAndHear would then wait 15 s for a picture that no longer listens, and
    // fail.
    if (!SceneStageManager::isFinish) TapAndHear(animal);
  }
  ASSERT_TRUE(app->StepUntil(ExerciseOutroIsUp, 10));
}

}  // namespace
}  // namespace tesslo
