#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "games/construction/construction_manager.h"
#include "learning/data_controller.h"
#include "shell/app_manager.h"
#include "shell/sound_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"

namespace tesslo {
namespace {

using Construction::ConstructionAnswer;
using Construction::ConstructionManager;
using Construction::ConstructionSample;
using Construction::TimeState;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kLesson = 1002;
constexpr int64_t kVehicles = 100201;
constexpr int64_t kFireTruck = 100202;

/// Builds the workshop's vehicles by dragging their parts with the mouse, where they are seen.
class ConstructionGame : public AppTest {
 protected:
  static ConstructionManager* Manager() { return ConstructionManager::instance.Get(); }
  static Construction::ConstructionQuest* Quest() {
    return Manager() ? Manager()->Quest() : nullptr;
  }
  /// Where an object is seen, in window pixels from the top left.
  static Vec2 Seen(const Object& object) {
    const Vec3 seen = Camera::Main()->WorldToScreen(object.WorldPosition());
    return {seen.x, 720 - seen.y};
  }
  static ConstructionSample& Part(int number) {
    for (const auto& part : Quest()->Samples()) {
      if (part->AnswerIndex() == number) return *part;
    }
    throw std::runtime_error(fmt::format("no part {}", number));
  }
  static ConstructionAnswer& Place(int number) {
    for (const auto& place : Quest()->Answers()) {
      if (place->AnswerIndex() == number) return *place;
    }
    throw std::runtime_error(fmt::format("no place {}", number));
  }
  static int PartCount() { return Quest() ? static_cast<int>(Quest()->Samples().size()) : 0; }
  /// The parts can be picked up and every place is back home.
  static bool Playable() {
    if (!Quest() || !Manager()->CanClick()) return false;
    for (const auto& place : Quest()->Answers()) {
      if (!place->IsHome()) return false;
    }
    return true;
  }
  void WaitPlayable() { ASSERT_TRUE(app->StepUntil(Playable, 40)); }
  /// Drags a part from where it lies to where a place is seen.
  void Move(int part, int place) {
    app->Drag(Seen(Part(part).Owner().Parent() ? *Part(part).Owner().Parent() : Part(part).Owner()),
              Seen(Place(place).Owner()), 0.5);
    app->Step(0.6);
  }
  /// Every part onto its own place, with a picture of the half-built one when it is named.
  void BuildAll(const std::string& midwayShot = "") {
    for (int number = 1; number <= PartCount(); ++number) {
      if (number == PartCount() / 2 + 1 && !midwayShot.empty()) Shot(midwayShot);
      if (!Part(number).IsSubmitted()) Move(number, number);
    }
  }
  void WaitForTheModel() { app->WaitTappable("CompleteButton", 40); }
  void Finish() {
    app->Tap("CompleteButton");
    ASSERT_TRUE(app->StepUntil(ExerciseOutroIsUp));
    app->Step(0.6);
    app->Tap("Done");
    app->WaitScene("LearningScene");
  }
  /// From the first visit's tutorial to the lesson's screen.
  void PlayThrough(int64_t content) {
    app->Open(content);
    WaitPlayable();
    BuildAll();
    WaitForTheModel();
    Finish();
  }

  void MarkJournal() { skipped_ = Service().Journal().size(); }
  std::vector<Json> Events() { return ReceivedLearningEvents(*app, Service(), skipped_); }
  std::vector<Json> Results() { return LearningEvents::Results(Events()); }
  size_t skipped_ = 0;
};

/// The line that a drop records: points in canvas units, two decimals, from the middle.
void ExpectLine(const std::string& answer, bool isCorrect) {
  const Json record = Json::parse(answer);
  EXPECT_EQ(record.begin().key(), "isCorrect");
  EXPECT_EQ(record["isCorrect"], isCorrect);
  ASSERT_TRUE(record["line"].is_array());
  EXPECT_GE(record["line"].size(), 2u);
  for (const Json& point : record["line"]) {
    EXPECT_THAT(point.dump(),
                testing::MatchesRegex(R"(\{"x":"-?[0-9]+\.[0-9]{2}","y":"-?[0-9]+\.[0-9]{2}"\})"));
  }
}

TEST_F(ConstructionGame, BuildsAVehicleByDragsTurnsItAndRecordsEachDropAndTheEnd) {
  Start();
  app->Home();
  app->Open(kVehicles);
  app->WaitText("Let's build in the workshop! Drag each piece onto its number.");
  WaitPlayable();
  const std::string keyword = Manager()->Keyword();
  ASSERT_THAT(keyword, testing::AnyOf("truck", "fire_truck"));
  // The truck's pictures are counted in "firetruck" too, but its four places decide.
  const size_t parts = keyword == "truck" ? 4 : 5;
  EXPECT_EQ(PartCount(), static_cast<int>(parts));
  Shot("start");
  // A tap on the blueprint says the keyword; a second while it is said does not start it again.
  app->Tap(Seen(*Quest()->Quest()));
  app->Step(0.1);
  app->Tap(Seen(*Quest()->Quest()));
  app->Step(2);

  // A wrong place first: the part flies home.
  const Vec3 home = Part(1).Owner().Parent()->WorldPosition();
  Move(1, 2);
  app->Step(0.5);
  EXPECT_LT(glm::distance(Part(1).Owner().Parent()->WorldPosition(), home), 0.05f);
  EXPECT_FALSE(Part(1).IsSubmitted());
  // Beside the picture: home again, silently and without a record.
  app->Drag(Seen(*Part(1).Owner().Parent()), FromDesign({640, 690}), 0.4);
  app->Step(0.6);
  BuildAll("mid");
  EXPECT_EQ(Quest()->State(), TimeState::End);
  WaitForTheModel();
  Shot("model");

  // A finger across the model turns it; the model stays put for a tap.
  const float before = ToEuler(Manager()->Model()->Owner().LocalRotation()).y;
  app->Drag(FromDesign({400, 300}), FromDesign({800, 300}), 0.5);
  app->Step(0.2);
  Shot("turning");
  const float after = ToEuler(Manager()->Model()->Owner().LocalRotation()).y;
  EXPECT_GT(std::abs(Construction::ShortestTurn(before, after)), 60);
  // Lifting the finger after a turn is no tap; a tap that turns nothing plays "touch".
  Animator& model = *Manager()->Model()->anim;
  EXPECT_NE(model.CurrentState().name, "touch");
  const Vec3 middle =
      Camera::Main()->WorldToScreen(Manager()->Model()->Owner().ToWorld(Vec3(0, 1.3f, 0)));
  app->Tap(Vec2(middle.x, 720 - middle.y));
  app->StepFrame();
  EXPECT_EQ(model.CurrentState().name, "touch");
  app->Step(0.1);
  const AudioSource* horn = model.Owner().Get<AudioSource>();
  EXPECT_TRUE(horn && horn->IsPlaying()) << "a tapped model answers with its horn";
  app->Step(1.5);
  app->Tap("KeywordButton");
  app->Step(0.3);
  Shot("turned");
  const std::string word = keyword == "truck" ? "Truck" : "Fire Truck";
  EXPECT_TRUE(app->Shows(word));
  app->Step(2);
  const Vec2 complete = Seen(*Scenes::FindObject("CompleteButton"));
  app->Tap("CompleteButton");
  app->Tap(complete);  // where it was: a second press ends nothing twice
  ASSERT_TRUE(app->StepUntil(ExerciseOutroIsUp));
  app->Step(0.6);
  Shot("outro");
  app->Tap("Done");
  app->WaitScene("LearningScene");

  EXPECT_TRUE(
      AppManager::instance->dataController->DataInfo().GetDataInfo(kLesson)->IsClearExercise(
          kVehicles));
  const std::vector<Json> events = Events();
  ExpectAnswerOrders(events, "Exercise_Construction");
  ASSERT_GE(events.size(), 6u);
  EXPECT_EQ(Scrub(events[0]),
            R"({"msgType":5501,"sessionId":"","contentsMid":100201,"subjectMid":10,)"
            R"("lessonId":1002,"contentTypeMid":63,"contentId":1,"specificField":"","version":1,)"
            R"("appID":"Tesslo2_Stem","eventName":"unit_open"})");
  const std::vector<std::string> answers = Specifics(events, "action_response");
  ASSERT_EQ(answers.size(), 1 + parts);
  ExpectLine(answers[0], false);
  for (size_t i = 1; i < answers.size(); ++i) ExpectLine(answers[i], true);
  EXPECT_EQ(Specifics(events, "goal_achieved").size(), 1u);
  EXPECT_THAT(Specifics(events, "text_displayed"),
              testing::Contains(fmt::format(R"({{"textDisplayed":"{}"}})", word)));
  // Once from the blueprint, once from the keyword button.
  EXPECT_EQ(std::ranges::count(Specifics(events, "audio_played"),
                               fmt::format(R"({{"playedText":"{}"}})", word)),
            2);
  EXPECT_EQ(Specifics(events, "unit_close").size(), 1u);
  EXPECT_EQ(Scrub(events[events.size() - 2]),
            R"({"msgType":5501,"sessionId":"","contentsMid":100201,"subjectMid":10,)"
            R"("lessonId":1002,"contentTypeMid":63,"contentId":1,)"
            R"("specificField":"{\"closeButton\":\"done\"}","version":1,"appID":"Tesslo2_Stem",)"
            R"("eventName":"unit_close"})");
  EXPECT_EQ(
      Scrub(events.back()),
      R"({"msgType":5403,"sessionId":"","contentsMid":100201,"subjectMid":23,)"
      R"("lessonId":1002,"contentTypeMid":63,"contentId":1,"exercisePercentage":1.0,)"
      R"("isCompleted":true,"version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
}

TEST_F(ConstructionGame, ANewcomerIsShownADragBeforeAnyPartMovesAndTheFirstPickEndsTheHand) {
  Start();
  app->Home();
  app->Open(kFireTruck);
  app->WaitText("The fire truck fell to pieces! Can you put it back together?");
  ASSERT_TRUE(app->StepUntil([] { return Quest() && Quest()->State() == TimeState::Tutorial; }));
  EXPECT_TRUE(Manager()->IsTutorial());
  // Before the hand has shown a drag, a drag moves nothing.
  Move(1, 1);
  EXPECT_FALSE(Part(1).IsSubmitted());
  const auto handShows = [] {
    const Object* hand = Scenes::FindObject("Hand");
    const Image* image = hand ? hand->Get<Image>() : nullptr;
    return image && image->IsEnabled();
  };
  ASSERT_TRUE(app->StepUntil(handShows, 10));
  app->Step(0.6);
  Shot("tutorial");
  ASSERT_TRUE(app->StepUntil([] { return Manager()->CanClick(); }, 10));
  EXPECT_FALSE(handShows()) << "the hand goes once it has shown the drag";
  // The first pick ends the tutorial for good.
  Move(2, 2);
  EXPECT_TRUE(Part(2).IsSubmitted());
  EXPECT_FALSE(Manager()->IsTutorial());
  EXPECT_EQ(Quest()->State(), TimeState::Affordance);
  app->StepFrame();
  EXPECT_EQ(Scenes::FindObject("HandParent", Search::All), nullptr);
  BuildAll();
  WaitForTheModel();
  Finish();
  const std::vector<std::string> answers = Specifics(Events(), "action_response");
  ASSERT_EQ(answers.size(), 5u);
  for (const std::string& answer : answers) ExpectLine(answer, true);
}

TEST_F(ConstructionGame, BackWorksOnceAtAnyMomentAndRecordsAnUnfinishedResult) {
  Start();
  app->Home();
  for (const int moment : {0, 1, 2}) {
    SCOPED_TRACE(moment);
    app->Open(kVehicles);
    if (moment == 0) app->Step(0.5);
    if (moment >= 1) WaitPlayable();
    if (moment == 2) {
      BuildAll();
      WaitForTheModel();
    }
    // The narrator's intro covers the screen, but the back key always works.
    for (int press = 0; press < 2; ++press) moment == 0 ? app->Key("Escape") : app->Tap("Back");
    app->WaitScene("LearningScene");
    app->Step(1);
  }
  const std::vector<Json> events = Events();
  EXPECT_THAT(Specifics(events, "unit_close"),
              ElementsAre(R"({"closeButton":"back"})", R"({"closeButton":"back"})",
                          R"({"closeButton":"back"})"));
  const std::vector<Json> results = LearningEvents::Results(events);
  ASSERT_EQ(results.size(), 3u);
  for (const Json& result : results) {
    EXPECT_EQ(
        Scrub(result),
        R"({"msgType":5403,"sessionId":"","contentsMid":100201,"subjectMid":23,)"
        R"("lessonId":1002,"contentTypeMid":63,"contentId":1,"exercisePercentage":0.0,)"
        R"("isCompleted":false,"version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
  }
}

TEST_F(ConstructionGame, WithoutItsRowTheSceneSaysSoAndGoesBackWithoutARecord) {
  Start();
  app->Home();
  MarkJournal();
  OpenThroughLoading(*app, {.lesson = kLesson,
                            .exercise = {kVehicles, ExerciseType::common_construction, 77},
                            .scene = SceneLevel::Exercise_Construction,
                            .bundles = {"Construction_scenes"}});
  ASSERT_TRUE(app->StepUntil(
      [] { return !Scenes::IsLoaded("Exercise_Construction") && !Scenes::IsPending(); }));
  EXPECT_THAT(app->TakeErrors(),
              testing::Contains(HasSubstr("not found MasterTableCommonConstruction : 77")));
  EXPECT_TRUE(Scenes::IsLoaded("MainScene"));
  const std::vector<Json> events = Events();
  EXPECT_TRUE(LearningEvents::Results(events).empty());
  EXPECT_TRUE(Specifics(events, "unit_close").empty());
}

TEST_F(ConstructionGame, OnceClearedNoHandShowsAndEveryReleaseEndsAPick) {
  InEarlierRun([&] {
    Start();
    app->Home();
    PlayThrough(kVehicles);
  });
  Start();
  app->Home();
  MarkJournal();
  app->Open(kVehicles);
  ASSERT_TRUE(app->StepUntil([] { return Quest() && Quest()->State() != TimeState::Intro; }, 40));
  EXPECT_EQ(Quest()->State(), TimeState::Affordance);
  EXPECT_FALSE(Manager()->IsTutorial());
  // Parts can be picked while the places still glide away over them; a tap then places nothing.
  ASSERT_TRUE(app->StepUntil(
      [] {
        if (!Quest() || !Manager()->CanClick()) return false;
        return !Place(1).IsHome();
      },
      40));
  const Vec3 firstHome = Part(1).Owner().Parent()->WorldPosition();
  app->Tap(Seen(*Part(1).Owner().Parent()));
  EXPECT_FALSE(Part(1).IsSubmitted());
  WaitPlayable();
  // The tap's release, a frame after its press, ended the pick.
  EXPECT_FALSE(Part(1).IsPicked());
  EXPECT_LT(glm::distance(Part(1).Owner().Parent()->WorldPosition(), firstHome), 0.05f);

  // A release in the frame after the press ends the pick: a later drag from elsewhere, over the
  // bunting where nothing lies, to the part's own place carries nothing there.
  const Vec3 home = Part(2).Owner().Parent()->WorldPosition();
  app->Tap(Seen(*Part(2).Owner().Parent()));
  app->Drag({640, 50}, Seen(Place(2).Owner()), 0.4);
  app->Step(0.6);
  EXPECT_FALSE(Part(2).IsSubmitted());
  EXPECT_FALSE(Part(2).IsPicked());
  EXPECT_LT(glm::distance(Part(2).Owner().Parent()->WorldPosition(), home), 0.05f);

  // A placed part stays placed, and cannot finish the puzzle twice over.
  Move(3, 3);
  ASSERT_TRUE(Part(3).IsSubmitted());
  app->Drag(Seen(Place(3).Owner()), Seen(Place(1).Owner()), 0.5);
  app->Step(0.6);
  EXPECT_TRUE(Part(3).IsSubmitted());
  EXPECT_NE(Quest()->State(), TimeState::End);
  BuildAll();
  WaitForTheModel();
  const std::vector<Json> events = Events();
  const std::vector<std::string> answers = Specifics(events, "action_response");
  EXPECT_EQ(answers.size(), static_cast<size_t>(PartCount()));
  EXPECT_EQ(Specifics(events, "goal_achieved").size(), 1u);
}

TEST_F(ConstructionGame, RandomTapsAndDragsNeitherBreakTheGameNorLeaveItUnfinishable) {
  Start();
  app->Home();
  const auto inGame = [] { return Scenes::IsLoaded("Exercise_Construction"); };
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    app->Open(round % 2 == 0 ? kVehicles : kFireTruck);
    for (int second = 0; second < 8 + 4 * round && inGame(); ++second) {
      app->Monkey(1);
      if (second == 4) app->PauseAndResume();
    }
    // Whatever the monkey did, a child can still build what is left.
    if (inGame() && Quest() && !Manager()->IsFinishAllGame() && !ExerciseOutroIsUp()) {
      ASSERT_TRUE(app->StepUntil(
          [&] { return !inGame() || Playable() || Quest()->State() == TimeState::End; }, 40));
      if (inGame() && Quest()->State() != TimeState::End) BuildAll();
      if (inGame()) EXPECT_TRUE(app->StepUntil([] { return Manager()->Model(); }, 40));
    }
    ASSERT_TRUE(BackToTheTopics(*app));
  }
}

TEST_F(ConstructionGame, TheTrucksFourPlacesFinishItThoughItsNameLiesInsideFireTruck) {
  Start();
  app->Home();
  app->Open(kVehicles);
  // The first keyword is drawn as the intro ends: chance that always says the lowest.
  app->WaitText("Let's build in the workshop! Drag each piece onto its number.");
  Random::Use([] { return uint64_t{0}; });
  ASSERT_TRUE(app->StepUntil([] { return Quest() != nullptr; }, 20));
  Random::Seed(seed);
  WaitPlayable();
  ASSERT_EQ(Manager()->Keyword(), "truck");
  // Nine pictures hold "truck", but the quest has four places, and four parts finish it.
  ASSERT_EQ(PartCount(), 4);
  BuildAll();
  EXPECT_EQ(Quest()->State(), TimeState::End);
  WaitForTheModel();
  EXPECT_EQ(Manager()->Model()->Owner().name, "truck_model");
}

TEST_F(ConstructionGame, WithoutItsQuestTheWorkshopStillPlaysItsMusicAndBackLeaves) {
  Start();
  app->Home();
  MarkJournal();
  // The exercise's own bundle, which holds its quests, is left out.
  OpenThroughLoading(*app, {.lesson = kLesson,
                            .exercise = {kFireTruck, ExerciseType::common_construction, 2},
                            .scene = SceneLevel::Exercise_Construction,
                            .bundles = {"Construction_scenes"}});
  ASSERT_TRUE(app->StepUntil([] { return SoundManager::IsPlaying(1); }, 30));
  app->Step(1);
  EXPECT_THAT(app->TakeErrors(), testing::Contains(HasSubstr("No quest prefab    ID : 2")));
  const AudioSource* music = SoundManager::FindAudioSource(1);
  ASSERT_TRUE(music && music->clip);
  EXPECT_EQ(music->clip->name, "bgm_workshop");
  EXPECT_EQ(Quest(), nullptr);
  app->Tap("Back");
  ASSERT_TRUE(app->StepUntil([] { return !Scenes::IsLoaded("Exercise_Construction"); }));
  const std::vector<Json> events = Events();
  EXPECT_THAT(Specifics(events, "unit_close"), ElementsAre(R"({"closeButton":"back"})"));
  const std::vector<Json> results = LearningEvents::Results(events);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["isCompleted"], false);
}

}  // namespace
}  // namespace tesslo
