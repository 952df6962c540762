/*
 * Traces letters in the running game with simulated mouse drags, and checks the arrow, the ink,
 * the cards and the events sent to the learning service. The fixture reads the stroke's dots from
 * the live arrow, turns them into window positions and drags along them frame by frame. Each
 * stroke has to wait until the arrow accepts a touch, because the game may first show the way by
 * itself. Every letter is traced in two passes, after which come either a word panel or cards to
 * listen to, then the outro.
 */
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "games/trace/trace_game_manager.h"
#include "learning/data_controller.h"
#include "shell/app_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

constexpr int kLesson = 803;

/// Traces letters with the mouse, as a child would: a press on the arrow, a drag along the
/// dots, a release.
class TraceGame : public AppTest {
 protected:
  // Exercise 1 belongs to content 80301; the events carry both numbers.
  static int64_t ContentOf(int exercise) { return 80300 + exercise; }

  void OpenTrace(int exercise) {
    OpenThroughLoading(
        *app, {.lesson = kLesson,
               .exercise = {ContentOf(exercise), ExerciseType::tesslo_trace, exercise},
               .scene = SceneLevel::Exercise_Trace,
               .bundles = {"Trace_scene", "Trace_common", "Trace_" + std::to_string(exercise)}});
  }

  // Null while no trace scene is up, so polling code must check it; the helpers that read dots
  // count on an arrow being there.
  static TraceArrow* Arrow() { return Scenes::Find<TraceArrow>(); }
  // True only when the pen is ready and not already held, which is the moment a press can start a
  // stroke.
  static bool Accepts() { return Arrow() && Arrow()->pen.state == 0 && !Arrow()->pen.isClick; }

  /// Where a point of the tracing area is seen, in window pixels from the top left.
  static Vec2 Seen(Vec2 local) {
    // Dots are stored in the tracing area's own coordinates. They go through the world and the
    // area's camera to the screen, and y is flipped because the mouse counts from the top of the
    // 720 pixel window.
    const Object& area = *Arrow()->rect;
    const Vec2 screen = WorldToScreen(area.ToWorld(Vec3(local, 0)), CameraOf(area));
    return {screen.x, 720 - screen.y};
  }
  static std::vector<Vec2> Markers() {
    std::vector<Vec2> seen;
    // Keeps the order of the path, since `DragAlong` presses on the first dot and visits the
    // others in turn.
    for (const Vec2 marker : Arrow()->pen.loadPath) seen.push_back(Seen(marker));
    return seen;
  }

  /// Presses on the arrow and drags along `way`, `stride` pixels a frame, then lets go.
  void DragAlong(const std::vector<Vec2>& way, float stride, const std::string& midwayShot = "") {
    // Needs at least one point. The press gets a frame of its own, so the game sees it before the
    // first move.
    app->Press(way.front());
    app->StepFrame();
    for (size_t i = 0; i + 1 < way.size(); ++i) {
      // Falls at the start of the middle segment. A way of only two points has none, so no shot is
      // taken.
      if (!midwayShot.empty() && i == way.size() / 2) Shot(midwayShot);
      const float length = glm::distance(way[i], way[i + 1]);
      // Fills in the points between two dots: 20 pixels at a stride of 9 give moves at 9 and 18,
      // then the dot itself below. A dot is thus hit exactly, even when the stride is longer than
      // the gap.
      for (float along = stride; along < length; along += stride) {
        app->MoveTo(Lerp(way[i], way[i + 1], along / length));
        app->StepFrame();
      }
      app->MoveTo(way[i + 1]);
      app->StepFrame();
    }
    // A hand resting on the last dot still moves a little.
    for (int jitter = 1; jitter <= 3; ++jitter) {
      // Moves one pixel aside, back, and aside again.
      app->MoveTo(way.back() + Vec2(jitter % 2, 0));
      app->StepFrame();
    }
    app->Release();
    app->StepFrame();
  }
  /// Waits for the next stroke and traces it; answers whether the arrow went on to another.
  void TraceNextStroke(float stride = 9, const std::string& midwayShot = "") {
    ASSERT_TRUE(app->StepUntil(Accepts));
    // Pass and stroke in one number: stroke 1 of the first pass is 1, stroke 0 of the second is
    // 10. It stays unique for up to ten strokes.
    const int before = Arrow()->pen.mode * 10 + StrokeIndex();
    DragAlong(Markers(), stride, midwayShot);
    // After the very last stroke there is no next one to compare with, so a pen state of -1 counts
    // as success too.
    EXPECT_TRUE(Arrow()->pen.state == -1 || before != Arrow()->pen.mode * 10 + StrokeIndex())
        << "the stroke was not traced";
  }
  static int StrokeIndex() {
    const auto* manager = Scenes::Find<TraceGameManager>();
    // -1 stands for no manager, so polling during a scene change does not crash.
    return manager ? manager->StrokeIndex() : -1;
  }
  static int StrokeCount() {
    const auto* manager = Scenes::Find<TraceGameManager>();
    return manager ? manager->StrokeCount() : 0;
  }
  /// How far the arrow went from where it first stood before it took a touch.
  float DemonstratedLength() {
    std::optional<Vec2> start;
    float farthest = 0;
    const bool accepted = app->StepUntil([&] {
      if (!Arrow()) return false;
      const Vec2 at = Arrow()->pen.position;
      // The arrow sits at the origin until it is placed. Counting from there would take the jump
      // to its first dot for a demonstration.
      if (!start && glm::length(at) > 0) start = at;
      if (start) farthest = std::max(farthest, glm::distance(at, *start));
      return Accepts();
    });
    // Reports a wait that ran out, in which case the length returned covers only what was seen
    // until then.
    EXPECT_TRUE(accepted);
    return farthest;
  }
  static bool IsActive(const char* name) {
    const Object* found = Scenes::FindObject(name);
    return found && found->IsActiveInTree();
  }
  /// Traces whatever strokes are left, and hears every card.
  void TraceToTheEnd(float stride) {
    const auto isEnding = [] { return IsActive("WordPanel") || IsActive("Phonics"); };
    while (!isEnding()) {
      // The game may end while this waits, so the ending is checked again before a drag is made.
      ASSERT_TRUE(app->StepUntil([&] { return Accepts() || isEnding(); }));
      if (!isEnding()) DragAlong(Markers(), stride);
    }
    // Letters that end with the word panel have no cards to tap.
    if (!IsActive("Phonics")) return;
    for (const char* card : {"Card1", "Card2", "Card3"}) {
      app->WaitAndTap(card);
      // Leaves time for a card's word to finish, since taps during it count for nothing.
      app->Step(2);
    }
    app->WaitAndTap("CardsDone");
  }
  /// Both passes over every stroke.
  void TraceTwice(float stride = 9) {
    for (int pass = 0; pass < 2; ++pass) {
      // The pass and stroke numbers serve the trace message only; the game decides which stroke
      // comes next. A letter with two strokes takes four drags.
      for (int stroke = 0; stroke < StrokeCount(); ++stroke) {
        SCOPED_TRACE(testing::Message() << "pass " << pass << ", stroke " << stroke);
        TraceNextStroke(stride);
      }
    }
  }
  static bool OutroIsUp() { return ExerciseOutroIsUp(); }
  std::vector<Json> Events() { return ReceivedLearningEvents(*app, Service()); }
  static std::vector<std::string> Results(const std::vector<Json>& events) {
    std::vector<std::string> found;
    for (const Json& event : events) {
      if (event["msgType"] == 5403) found.push_back(Scrub(event));
    }
    return found;
  }
};

TEST_F(TraceGame, AFirstPlayShowsTheStrokeThenTracesTwiceAndSaysTheWord) {
  Start();
  app->Home();
  OpenTrace(1);
  app->WaitText("Let's write the number one! Drag the arrow along the dots.");
  // The arrow glides along the stroke by itself before the child may take it.
  EXPECT_GT(DemonstratedLength(), 300) << "the demonstration goes along the stroke";
  app->Step(0.6);
  Shot("trace_start");
  TraceNextStroke();
  // The second pass: a hand that wanders off loses the ink drawn since the last dot.
  ASSERT_TRUE(app->StepUntil(Accepts));
  EXPECT_EQ(Arrow()->pen.mode, 1);
  const std::vector<Vec2> dots = Markers();
  // Reaches the second dot, then leaves the stroke 260 pixels to the right and lets go there.
  DragAlong({dots[0], dots[1], dots[1] + Vec2(260, 0)}, 9);
  const TraceInk& ink = Arrow()->pen.ink;
  EXPECT_EQ(Arrow()->pen.step, 2) << "the corner counts, the way off it does not";
  // The last point left must be the one drawn at the last dot reached, so all ink after it was
  // taken away.
  EXPECT_EQ(ink.PointCount(), ink.lastPoint + 1);
  // The pen stays where the stroke was last good, not where the hand let go, so the next press has
  // to be made on the arrow itself.
  std::vector<Vec2> rest{Seen(Arrow()->pen.position)};
  rest.insert(rest.end(), dots.begin() + 2, dots.end());
  DragAlong(rest, 9, "trace_second_pass");
  ASSERT_TRUE(app->StepUntil(
      [] {
        // Waits for the panel to grow to full size, so the shot does not catch it halfway.
        return IsActive("WordPanel") && Scenes::FindObject("WordPanel")->LocalScale().x > 0.99f;
      },
      5));
  app->Step(0.5);
  Shot("trace_word_panel");
  ASSERT_TRUE(app->StepUntil(OutroIsUp, 20));
  app->Step(0.6);
  EXPECT_TRUE(app->Shows("Beautiful writing!") || app->Shows("You wrote it all by yourself!"));
  Shot("trace_word_end");
  app->Tap("Done");
  app->WaitScene("MainScene");
  EXPECT_TRUE(
      AppManager::instance->dataController->DataInfo().GetDataInfo(kLesson)->IsClearExercise(
          ContentOf(1)));
  const std::vector<Json> events = Events();
  ASSERT_GE(events.size(), 4u);
  // The opening event gives the topic, 8, as its subject, while the result further down gives 21,
  // the topic's group.
  EXPECT_EQ(Scrub(events[0]),
            R"({"msgType":5501,"sessionId":"","contentsMid":80301,"subjectMid":8,"lessonId":803,)"
            R"("contentTypeMid":35,"contentId":1,"specificField":"","version":1,)"
            R"("appID":"Tesslo2_Stem","eventName":"unit_open"})");
  EXPECT_THAT(Specifics(events, "unit_close"), ElementsAre(R"({"closeButton":"done"})"));
  EXPECT_THAT(Results(events),
              ElementsAre(R"({"msgType":5403,"sessionId":"","contentsMid":80301,"subjectMid":21,)"
                          R"("lessonId":803,"contentTypeMid":35,"contentId":1,)"
                          R"("exercisePercentage":1.0,"isCompleted":true,"version":1,)"
                          R"("appId":"Tesslo2_Stem","contentAdditionalFields":""})"));
}

TEST_F(TraceGame, OnceClearedTheArrowWaitsAtTheStartWithoutShowingTheWay) {
  // Clearing the letter here is saved for the run below, which is what turns the demonstration
  // off.
  InEarlierRun([&] {
    Start();
    app->Home();
    OpenTrace(2);
    TraceTwice();
    ASSERT_TRUE(app->StepUntil(OutroIsUp, 20));
    app->Step(0.6);
    app->Tap("Done");
    app->WaitScene("MainScene");
  });
  Start();
  app->Home();
  OpenTrace(2);
  EXPECT_EQ(DemonstratedLength(), 0) << "no demonstration";
  // A child who does not touch the arrow sees it glow after a while, and again later.
  const auto glows = [] {
    const Image* hint = Arrow()->baseEffect.Get();
    return hint && hint->color.a > 0.5f;
  };
  // The limits add up, as each wait starts where the last one stopped: the first glow must come
  // between 4 and 7 seconds after the arrow accepts a touch.
  EXPECT_FALSE(app->StepUntil(glows, 4));
  EXPECT_TRUE(app->StepUntil(glows, 3));
  EXPECT_TRUE(app->StepUntil([&] { return !glows(); }, 3));
  EXPECT_TRUE(app->StepUntil(glows, 8));
  TraceTwice();
  ASSERT_TRUE(app->StepUntil(OutroIsUp, 20));
}

TEST_F(TraceGame, TheCardsEachSayTheirWordAndTheDoneButtonEndsOnce) {
  Start();
  app->Home();
  OpenTrace(4);
  // This letter takes four strokes over both passes before the cards appear.
  TraceNextStroke(9, "trace_first_pass");
  TraceNextStroke();
  TraceNextStroke();
  TraceNextStroke();
  ASSERT_TRUE(app->StepUntil([&] { return app->CanTap("Card3"); }, 5));
  app->Step(1);
  Shot("trace_cards");
  // The taps come a tenth of a second apart, so the second on the same card falls while its word
  // is still being said.
  for (const char* card : {"Card2", "Card2", "Card1"}) {
    app->Tap(card);
    app->Step(0.1);
  }
  EXPECT_FALSE(IsActive("CardsDone")) << "one card is still unheard";
  app->Step(2);
  app->Tap("Card3");
  ASSERT_TRUE(app->StepUntil([&] { return app->CanTap("CardsDone"); }, 5));
  app->Step(1);
  Shot("trace_cards_heard");
  app->Tap("CardsDone");
  app->Step(0.2);
  // Pressed again only if the button is still there; either way a single outro must follow.
  if (app->CanTap("CardsDone")) app->Tap("CardsDone");
  ASSERT_TRUE(app->StepUntil(OutroIsUp, 20));
  app->Step(3);
  Shot("trace_outro");
  app->Tap("Done");
  app->WaitScene("MainScene");
  const std::vector<Json> events = Events();
  // Each word once, the second tap on a card while it spoke counting for nothing.
  std::vector<std::string> words;
  for (const std::string& played : Specifics(events, "audio_played")) {
    if (played.find("trace_word_") != std::string::npos) words.push_back(played);
  }
  EXPECT_TRUE(words.empty()) << "the cards' words are heard, not recorded";
  size_t cheers = 0;
  for (const std::string& shown : Specifics(events, "text_displayed")) {
    cheers += shown.find("Beautiful writing!") != std::string::npos ||
              shown.find("You wrote it all by yourself!") != std::string::npos;
  }
  EXPECT_EQ(cheers, 1u) << "one outro, however often done was pressed";
  // Strokes and cards are no answers and record nothing: between the intro, shown then said, and
  // the outro, shown then said, nothing is recorded.
  std::vector<std::string> names;
  for (const Json& event : events) names.push_back(Name(event));
  // The empty name at the end belongs to the result, the one event here without an event name.
  EXPECT_THAT(names, ElementsAre("unit_open", "text_displayed", "audio_played", "text_displayed",
                                 "audio_played", "unit_close", ""));
  EXPECT_EQ(Results(events).size(), 1u);
  EXPECT_EQ(events.back()["isCompleted"], true);
}

TEST_F(TraceGame, BackWorksOnceAtAnyMomentAndRecordsAnUnfinishedResult) {
  for (const double after : {0.5, 6.0, 12.0}) {
    SCOPED_TRACE(after);
    // The app is started in the first round only. Later rounds go on in the same session, so the
    // journal holds all three visits at the end.
    if (!app) {
      Start();
      app->Home();
    }
    OpenTrace(5);
    app->Step(after);
    // Only the last visit stays long enough to trace a stroke, and it leaves with the next one
    // begun and the button still held.
    if (after > 10) {
      TraceNextStroke();
      app->Press(Markers()[0]);
      app->MoveTo(Markers()[0] + Vec2(0, 30));
      app->StepFrame();
    }
    // Two presses each time, by key in the earliest visit and by button in the others. Only one
    // may close the exercise.
    for (int press = 0; press < 2; ++press) after < 3 ? app->Key("Escape") : app->Tap("Back");
    app->WaitScene("MainScene");
    // Lets go after the scene has gone, so the held button does not carry over into the next
    // visit.
    app->Release();
    app->Step(1);
  }
  const std::vector<Json> events = Events();
  EXPECT_EQ(Specifics(events, "unit_close").size(), 3u);
  const std::vector<std::string> results = Results(events);
  ASSERT_EQ(results.size(), 3u);
  for (const std::string& result : results) {
    EXPECT_THAT(result, testing::HasSubstr(R"("exercisePercentage":0.0,"isCompleted":false)"));
  }
}

TEST_F(TraceGame, WithoutItsStrokesTheLetterIsLeftWithAReasonAndNothingRecorded) {
  Start();
  app->Home();
  const size_t earlier = Service().Journal().size();
  // The launch that forgot the exercise's own bundle: the scene opens, but the point texture is
  // nowhere.
  OpenThroughLoading(*app, {.lesson = kLesson,
                            .exercise = {ContentOf(1), ExerciseType::tesslo_trace, 1},
                            .scene = SceneLevel::Exercise_Trace,
                            .bundles = {"Trace_scene", "Trace_common"}});
  app->WaitScene("MainScene");
  // The reason names the exercise, so matching part of the message is enough to tell it from other
  // errors.
  EXPECT_THAT(app->TakeErrors(), testing::Contains(testing::HasSubstr(
                                     "MasterInfoTessloTrace 1 has no readable point texture")));
  for (const Json& event : ReceivedLearningEvents(*app, Service(), earlier)) {
    EXPECT_NE(event["msgType"], 5403) << "a game that never began has no result";
  }
}

TEST_F(TraceGame, TheLettersCanBeTracedFastAfterAMonkeyHasPlayedWithThem) {
  Start();
  app->Home();
  for (const int exercise : {3, 5, 6}) {
    SCOPED_TRACE(exercise);
    OpenTrace(exercise);
    ASSERT_TRUE(app->StepUntil(Accepts));
    // The monkey may well go back; then the child comes in again.
    for (int burst = 0; burst < 8; ++burst) {
      if (!Scenes::IsLoaded("Exercise_Trace")) {
        app->WaitScene("MainScene");
        OpenTrace(exercise);
      }
      app->Monkey(1);
    }
    // The random input may have ended with the button down, which would spoil the first press of
    // the tracing.
    app->Release();
    // The check in the loop runs before each burst, so the last burst needs one of its own.
    if (!Scenes::IsLoaded("Exercise_Trace")) {
      app->WaitScene("MainScene");
      OpenTrace(exercise);
    }
    // Works from whatever state the random play left, be it mid-letter or at the cards. At 26
    // pixels a frame the hand moves almost three times as fast as in the other tests.
    TraceToTheEnd(26);
    ASSERT_TRUE(app->StepUntil(OutroIsUp, 20));
    app->Step(0.6);
    app->Tap("Done");
    app->WaitScene("MainScene");
  }
}

}  // namespace
}  // namespace tesslo
