/*
 * Plays the animal sorting exercise in the running app and checks both what the screen shows and
 * which learning events the service received. Where records matter, the journal's length is noted
 * before the exercise opens, and the events from there on are read once MainScene is back. The
 * drags rest on a chain of helpers: OnStage finds what can be dragged, HomeOf picks its side, Seen
 * and FieldCenter turn objects into window pixels, and DragTo lets the drop settle before Placed
 * is read. Waits have a limit, so a state that fails to come ends the wait instead of hanging the
 * run.
 */
#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "games/sortinganimal/sorting_animal_game_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"

namespace tesslo {
namespace {

using LearningEvents::Results;
using testing::ElementsAre;

constexpr int kLesson = 901;
constexpr int kKinds = 103;
constexpr int kPairs = 104;
// Compared as text with the recorded questionInfo, so the order and the missing spaces matter as
// much as the names.
constexpr char kAllOfKinds[] = R"(["fish","whale","turtle","cow","pig","sheep"])";

/// Drags the animals from the stage onto the fields with the mouse, where they are seen.
class SortingAnimalGame : public AppTest {
 protected:
  // Keeps the last two digits of the exercise: 103 gives 90103, the contentsMid that the result
  // must carry, and 104 gives 90104.
  static int64_t ContentOf(int exercise) { return 90100 + exercise % 100; }

  // The third bundle belongs to the exercise itself, such as sorting_103, so an exercise opened
  // this way needs a bundle of its own number.
  void OpenSorting(int exercise) {
    OpenThroughLoading(
        *app, {.lesson = kLesson,
               .exercise = {ContentOf(exercise), ExerciseType::tesslo2_sort, exercise},
               .scene = SceneLevel::Exercise_SortingAnimal,
               .bundles = {"Exercise_SortingAnimal_Scenes", "Exercise_SortingAnimal_mainCharacters",
                           "sorting_" + std::to_string(exercise)}});
  }
  /// The animals that wait on the stage to be dragged.
  static std::vector<SortingAnimalMainTarget*> OnStage() {
    std::vector<SortingAnimalMainTarget*> waiting;
    for (auto* target : Scenes::FindAll<SortingAnimalMainTarget>()) {
      // An animal on its way back from a refused drop is not draggable, so it is left out until it
      // can be picked up again. One already placed is left out even if its drag is still enabled.
      if (target->Drag() && target->Drag()->Draggable() && !target->IsFieldHit()) {
        waiting.push_back(target);
      }
    }
    return waiting;
  }
  static bool Placed(const SortingAnimalMainTarget& target) { return target.IsFieldHit(); }
  /// Where an animal's body is seen, in window pixels from the top left.
  static Vec2 Seen(const SortingAnimalMainTarget& target) {
    // The body is taken 0.8 above the object's own position, so that the press lands on the animal
    // and not at its origin.
    const Vec3 body = target.Owner().WorldPosition() + Vec3(0, 0.8f, 0);
    const Vec3 screen = Camera::Main()->WorldToScreen(body);
    // Screen y grows upwards and window y downwards in a window 720 high: a screen y of 200
    // becomes 520.
    return {screen.x, 720 - screen.y};
  }
  static Vec2 FieldCenter(FieldSide side) {
    for (auto* field : Scenes::FindAll<SortingAnimalField>()) {
      if (field->fieldSide != side) continue;
      const Rect rect = ScreenRectOf(field->Owner()).value_or(Rect{});
      return {rect.Center().x, 720 - rect.Center().y};
    }
    // Without a field on that side the drop goes to a fixed point, and the caller's check of
    // Placed has to report it.
    return {640, 360};
  }
  void DragTo(const SortingAnimalMainTarget& target, Vec2 to) {
    app->Drag(Seen(target), to, 0.5);
    // The result of a drop is not read at once. The extra 0.6 gives the game time to accept or
    // refuse the animal, which callers check straight after this returns.
    app->Step(0.6);
  }
  static FieldSide HomeOf(const SortingAnimalMainTarget& target) {
    return target.IsLeft() ? FieldSide::LEFT : FieldSide::RIGHT;
  }
  static FieldSide Other(FieldSide side) {
    return side == FieldSide::LEFT ? FieldSide::RIGHT : FieldSide::LEFT;
  }
  /// Sorts whatever comes up, right each time, until nothing more comes.
  void SortAll() {
    // The stage is looked up anew on each round, since a placed animal drops out of OnStage and
    // the next appears only later. The wait of up to 30 also covers an intro still running. When
    // it runs out the loop ends quietly, so callers must check for the outro themselves; the guard
    // stops a game that keeps bringing animals.
    for (int guard = 0; guard < 30; ++guard) {
      if (!app->StepUntil([] { return !OnStage().empty(); }, 30)) break;
      SortingAnimalMainTarget& target = *OnStage().front();
      DragTo(target, FieldCenter(HomeOf(target)));
      // A failed ASSERT leaves only this helper, not the test that called it.
      ASSERT_TRUE(Placed(target)) << target.animalName;
    }
  }
  void ClearInAnEarlierRun(int exercise) {
    // Runs a whole session before the one under test, so that its cleared exercise is already
    // there when the test calls Start. It waits for MainScene before ending, so the exercise has
    // been left through its Done button.
    InEarlierRun([&] {
      Start();
      app->Home();
      OpenSorting(exercise);
      SortAll();
      ASSERT_TRUE(app->StepUntil(ExerciseOutroIsUp, 15));
      app->Step(0.6);
      app->Tap("Done");
      app->WaitScene("MainScene");
    });
  }
  static bool SignAnswers(FieldSide side) {
    for (auto* field : Scenes::FindAll<SortingAnimalField>()) {
      // The button is interactable only while the sign is ready to be tapped, so false here means
      // that it is still speaking or that play has not begun. A side without a field also gives
      // false.
      if (field->fieldSide == side) return field->signPanelButton->IsInteractable();
    }
    return false;
  }
};

TEST_F(SortingAnimalGame, WaterAndFarmAnimalsComeUpOneByOneAndEachFindsItsFieldAfterAWrongDrop) {
  Start();
  app->Home();
  // Events before this point belong to the start and the home screen, and are kept out of the
  // comparisons below.
  const size_t earlier = Service().Journal().size();
  OpenSorting(kKinds);
  app->WaitText("Who swims and who lives on the farm? Drag each animal to its home!");
  EXPECT_TRUE(app->Shows("water animals"));
  EXPECT_TRUE(app->Shows("farm animals"));
  ASSERT_TRUE(app->StepUntil([] { return !OnStage().empty(); }, 30));
  EXPECT_EQ(OnStage().size(), 1u) << "one at a time";
  Shot("first_animal");
  EXPECT_FALSE(Scenes::FindObject("Hand")) << "no hand in a lesson not yet begun";
  // The signs answer once play has begun, and again after their own words.
  EXPECT_TRUE(SignAnswers(FieldSide::LEFT));
  app->Tap("LeftField/Sign");
  EXPECT_FALSE(SignAnswers(FieldSide::LEFT));

  SortingAnimalMainTarget& first = *OnStage().front();
  const Object& bubble = first.Owner().Child(0);
  EXPECT_EQ(bubble.IsActiveInTree(), first.IsLeft()) << "a water animal waits in its bubble";
  // Left undragged, it calls with a little bounce every 6 s.
  const auto bounces = [&] { return first.Owner().Child(1).LocalScale().x > 1.005f; };
  // Together the two waits pin the bounce to a window: none in the first 4.5, one within the next
  // 2.5. The threshold of 1.005 keeps tiny rounding in the scale from counting as a bounce.
  EXPECT_FALSE(app->StepUntil(bounces, 4.5));
  EXPECT_TRUE(app->StepUntil(bounces, 2.5));
  app->Step(2);

  // Onto the other field the animal is refused; onto the grass it goes back silently.
  const std::string name = first.animalName;
  DragTo(first, FieldCenter(Other(HomeOf(first))));
  EXPECT_FALSE(Placed(first));
  // The refused animal cannot be picked up while it goes back, so a drag begun earlier would miss
  // it.
  ASSERT_TRUE(app->StepUntil([&] { return first.Drag()->Draggable(); }, 2));
  // The midpoint of the two field centres lies on neither field: centres at x 300 and 980 would
  // give 640.
  DragTo(first, (FieldCenter(FieldSide::LEFT) + FieldCenter(FieldSide::RIGHT)) / 2.0f);
  EXPECT_FALSE(Placed(first));
  ASSERT_TRUE(app->StepUntil([&] { return first.Drag()->Draggable(); }, 2));
  DragTo(first, FieldCenter(HomeOf(first)));
  EXPECT_TRUE(Placed(first));
  // Its placing set off a delayed name, which leaves the sign able to speak again.
  EXPECT_TRUE(app->StepUntil([] { return SignAnswers(FieldSide::LEFT); }, 4));
  // The wait above ends as soon as the sign answers, which must still be before the next animal
  // arrives.
  EXPECT_TRUE(OnStage().empty()) << "the next comes after a breath";
  Shot("placed");

  SortAll();
  ASSERT_TRUE(app->StepUntil(ExerciseOutroIsUp, 15));
  // Once its sentence has been said.
  app->Step(3);
  // Only the start of the sentence is compared, since the seconds depend on how long the run took.
  EXPECT_TRUE(app->Shows("Every animal is home! That took 00:"));
  Shot("outro");
  app->Tap("Done");
  app->WaitScene("MainScene");

  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  ExpectAnswerOrders(events, "Exercise_SortingAnimal");
  // The sentence is recorded as it was shown, with its time; its sound by the sentence as stored.
  EXPECT_THAT(Specifics(events, "text_displayed"),
              testing::Contains(testing::MatchesRegex(
                  R"(\{"textDisplayed":"Every animal is home! That took 00:[0-9][0-9]\."\})")));
  EXPECT_THAT(Specifics(events, "text_displayed"),
              testing::Not(testing::Contains(testing::HasSubstr("{0}"))));
  EXPECT_THAT(Specifics(events, "audio_played"),
              testing::Contains(R"({"playedText":"Every animal is home! That took {0}."})"));
  const std::vector<std::string> answers = Specifics(events, "action_response");
  // Six animals placed right, plus the two wrong drops of the first one.
  ASSERT_EQ(answers.size(), 8u);
  const std::string wrong = std::string(R"({"questionInfo":)") + kAllOfKinds +
                            R"(,"interactedWord":")" + name + R"(","isCorrect":false})";
  // The drag path differs from run to run, so it is taken out before comparing. The drop on the
  // wrong field and the one on the grass leave the same record, although only the first was
  // refused aloud.
  EXPECT_EQ(WithoutLine(answers[0]), wrong);
  EXPECT_EQ(WithoutLine(answers[1]), wrong);
  EXPECT_EQ(WithoutLine(answers[2]), std::string(R"({"questionInfo":)") + kAllOfKinds +
                                         R"(,"interactedWord":")" + name +
                                         R"(","isCorrect":true})");
  EXPECT_FALSE(Json::parse(answers[2])["line"].empty()) << "the path of the drag";
  // Each field says its kind when play is near and again after the last drop; the left sign once.
  const std::vector<std::string> said = Specifics(events, "audio_played");
  EXPECT_EQ(std::ranges::count(said, R"({"playedText":"wateranimals"})"), 3);
  EXPECT_EQ(std::ranges::count(said, R"({"playedText":"farmanimals"})"), 2);
  std::vector<std::string> names;
  names.reserve(events.size());
  for (const Json& event : events) names.push_back(Name(event));
  const auto goal = std::ranges::find(names, "goal_achieved");
  ASSERT_NE(goal, names.end());
  EXPECT_EQ(*(goal + 1), "action_response") << "the goal comes before the last drop's record";
  // The result must be the very last event, after the goal and the last answer.
  EXPECT_EQ(Scrub(events.back()),
            R"({"msgType":5403,"sessionId":"","contentsMid":90103,"subjectMid":21,"lessonId":901,)"
            R"("contentTypeMid":52,"contentId":103,"exercisePercentage":1.0,"isCompleted":true,)"
            R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
}

TEST_F(SortingAnimalGame, GrownUpsAndBabiesComeInPairsAndTheTutorialLetsTheBabyBeDraggedToo) {
  // A child who has begun the lesson but not this exercise sees the hand.
  ClearInAnEarlierRun(kKinds);
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  OpenSorting(kPairs);
  ASSERT_TRUE(app->StepUntil([] { return Scenes::FindObject("Hand") != nullptr; }, 30));
  ASSERT_TRUE(app->StepUntil([] { return OnStage().size() == 2; }, 5))
      << "play begins while the hand still shows, with both of the pair";
  EXPECT_TRUE(Scenes::FindObject("Hand")) << "the hand is still moving";
  std::vector<std::string> pairs;
  for (int pair = 0; pair < 3; ++pair) {
    // The pair is fetched afresh on each round, and both must be waiting before either is dragged.
    ASSERT_TRUE(app->StepUntil([] { return OnStage().size() == 2; }, 15)) << pair;
    std::vector<SortingAnimalMainTarget*> both = OnStage();
    pairs.push_back(both[0]->animalName + "+" + both[1]->animalName);
    // Adults belong on the left and babies on the right, so one IsLeft call tells the two apart
    // whichever comes first in the list.
    SortingAnimalMainTarget& baby = both[0]->IsLeft() ? *both[1] : *both[0];
    SortingAnimalMainTarget& adult = both[0]->IsLeft() ? *both[0] : *both[1];
    // One wrong drop, in the first round only, which makes the first recorded answer a wrong one
    // for the calf.
    if (pair == 0) {
      DragTo(baby, FieldCenter(FieldSide::LEFT));
      EXPECT_FALSE(Placed(baby)) << "a baby belongs on the right";
      ASSERT_TRUE(app->StepUntil([&] { return baby.Drag()->Draggable(); }, 2));
    }
    DragTo(baby, FieldCenter(FieldSide::RIGHT));
    ASSERT_TRUE(Placed(baby));
    app->Step(4);
    EXPECT_EQ(OnStage().size(), 1u) << "nothing new comes until the pair is placed";
    DragTo(adult, FieldCenter(FieldSide::LEFT));
    ASSERT_TRUE(Placed(adult));
  }
  // The pairs come in a fixed order, but either animal of a pair may be listed first.
  EXPECT_THAT(pairs, ElementsAre(testing::AnyOf("cow+calf", "calf+cow"),
                                 testing::AnyOf("pig+piglet", "piglet+pig"),
                                 testing::AnyOf("sheep+lamb", "lamb+sheep")));
  ASSERT_TRUE(app->StepUntil(ExerciseOutroIsUp, 15));
  app->Step(0.6);
  EXPECT_TRUE(app->Shows("Every baby found its family! That took 00:"));
  app->Tap("Done");
  app->WaitScene("MainScene");

  const std::vector<Json> events = ReceivedLearningEvents(*app, Service(), earlier);
  const std::vector<std::string> answers = Specifics(events, "action_response");
  // Three pairs make six right answers, and the baby's wrong drop is the seventh.
  ASSERT_EQ(answers.size(), 7u);
  EXPECT_EQ(WithoutLine(answers[0]),
            R"({"questionInfo":["cow","pig","sheep","calf","piglet","lamb"],)"
            R"("interactedWord":"calf","isCorrect":false})");
  EXPECT_EQ(Scrub(Results(events).back()),
            R"({"msgType":5403,"sessionId":"","contentsMid":90104,"subjectMid":21,"lessonId":901,)"
            R"("contentTypeMid":52,"contentId":104,"exercisePercentage":1.0,"isCompleted":true,)"
            R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
}

TEST_F(SortingAnimalGame, BackWorksOnceAtAnyMomentAndRecordsAnUnfinishedResult) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  // The exercise is opened and left three times, at an early, a middle and a late moment, so three
  // unfinished results are expected.
  LeaveWithBackAt(*app, [&] { OpenSorting(kKinds); }, {0.5, 9.0, 18.0}, 8);
  ExpectLeftUnfinished(ReceivedLearningEvents(*app, Service(), earlier), 3);
}

TEST_F(SortingAnimalGame, WithoutItsRowTheGameIsLeftWithAReasonAndNothingRecorded) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  // Opened without OpenSorting, because that would also ask for a bundle named sorting_199.
  OpenThroughLoading(*app, {.lesson = kLesson,
                            .exercise = {ContentOf(199), ExerciseType::tesslo2_sort, 199},
                            .scene = SceneLevel::Exercise_SortingAnimal,
                            .bundles = {"Exercise_SortingAnimal_Scenes",
                                        "Exercise_SortingAnimal_mainCharacters"}});
  app->WaitScene("MainScene");
  EXPECT_THAT(app->TakeErrors(),
              testing::Contains(testing::HasSubstr("not found MasterInfoTesslo2Sort : 199")));
  EXPECT_TRUE(Results(ReceivedLearningEvents(*app, Service(), earlier)).empty());
}

TEST_F(SortingAnimalGame, AfterAMonkeyEveryAnimalCanStillBeSorted) {
  Start();
  app->Home();
  OpenSorting(kPairs);
  ASSERT_TRUE(app->StepUntil([] { return !OnStage().empty(); }, 30));
  // A burst may leave the exercise, so the scene is checked before each one and once more after
  // the loop, for the last burst.
  for (int burst = 0; burst < 10; ++burst) {
    if (!Scenes::IsLoaded("Exercise_SortingAnimal")) {
      app->WaitScene("MainScene");
      OpenSorting(kPairs);
    }
    app->Monkey(1);
  }
  // The monkey may stop with the pointer still held down, which would spoil the first drag of
  // SortAll.
  app->Release();
  if (!Scenes::IsLoaded("Exercise_SortingAnimal")) {
    app->WaitScene("MainScene");
    OpenSorting(kPairs);
  }
  app->Step(2);
  // The monkey may have sorted everything by itself, and then there is nothing left to drag.
  if (ExerciseOutroIsUp()) return;
  SortAll();
  ASSERT_TRUE(app->StepUntil(ExerciseOutroIsUp, 15));
}

}  // namespace
}  // namespace tesslo
