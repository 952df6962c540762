#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/text.h"
#include "games/balloon/balloon.h"
#include "learning/data_controller.h"
#include "learning/sequence_manager.h"
#include "shell/app_manager.h"
#include "shell/boot/loading_manager.h"
#include "shell/global_state_data.h"
#include "shell/sound_manager.h"
#include "tests/support/app_test.h"
#include "tests/support/balloon_play.h"
#include "tests/support/exercise_launch.h"
#include "tests/support/learning_events.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kLesson = 801;
constexpr int64_t kBalloonPop = 80101;
constexpr int64_t kReview = 80201;
/// The lesson's second balloon game, with two and four.
constexpr int64_t kSecondBalloonPop = 80103;

/// Plays the balloon games through taps on the balloons, as a child would.
class BalloonGames : public AppTest {
 protected:
  /// From wherever the app is, through topic, lesson and button, as a child goes.
  void OpenBalloonPop(int64_t content = kBalloonPop) { app->Open(content); }
  void OpenReview() { app->Open(kReview); }

  void TapBalloon(int number) { tesslo::TapBalloon(*app, number); }
  static bool OutroIsUp() { return ExerciseOutroIsUp(); }
  static std::string Popped() {
    const Object* counter = Scenes::FindObject("Counter");
    return counter ? counter->Get<Text>()->text : "";
  }
  /// Pops whatever is asked for until the outro comes.
  void PopUntilTheEnd() { PopUntil(OutroIsUp); }
  void PopUntil(const std::function<bool()>& isDone) {
    while (!isDone()) {
      // A patient child: the question is heard out before the tap.
      ASSERT_TRUE(app->StepUntil(
          [] { return (AskedNumber() != 0 && !SoundManager::IsPlaying(1)) || OutroIsUp(); }));
      const int asked = AskedNumber();
      if (OutroIsUp() || TappableBalloons(asked).empty()) {
        app->StepFrame();
        continue;
      }
      const std::string before = Popped();
      TapBalloon(asked);
      app->StepUntil([&] { return Popped() != before || OutroIsUp(); }, 5);
      if (Popped() == "3") Shot("popping");
    }
  }

  /// The review's tutorial takes the one balloon that hangs, whatever its number.
  void TapTheHangingBalloon() {
    ASSERT_TRUE(app->StepUntil([] {
      for (int number = 1; number <= 10; ++number) {
        if (!TappableBalloons(number).empty()) return true;
      }
      return false;
    }));
    for (int number = 1; number <= 10; ++number) {
      if (!TappableBalloons(number).empty()) {
        TapBalloon(number);
        break;
      }
    }
  }
  /// The review's questions, one to ten, each popped once it has been asked and heard out.
  void PopOneToTenAsAsked(const std::function<void(int)>& afterPop = {}) {
    for (int number = 1; number <= 10; ++number) {
      SCOPED_TRACE(number);
      ASSERT_TRUE(app->StepUntil(
          [&] {
            return AskedNumber() == number && !SoundManager::IsPlaying(1) &&
                   !TappableBalloons(number).empty();
          },
          60));
      TapBalloon(number);
      if (afterPop) afterPop(number);
    }
  }
  /// From here on, Events leaves out what came before.
  void MarkJournal() { skipped_ = Service().Journal().size(); }
  /// The two tutorial balloons, then every pop, up to the moment the outro's buttons answer.
  void PlayWithTheTutorial() {
    TapBalloon(3);
    TapBalloon(5);
    PopUntilTheEnd();
    app->Step(0.6);
  }
  /// The learning events that reached the service, in order.
  std::vector<Json> Events() { return ReceivedLearningEvents(*app, Service(), skipped_); }
  size_t skipped_ = 0;
  static size_t IndexOf(const std::vector<Json>& events, const std::string& specific) {
    for (size_t i = 0; i < events.size(); ++i) {
      if (Specific(events[i]) == specific) return i;
    }
    return events.size();
  }
};

TEST_F(BalloonGames, AFirstPlayTeachesWithTwoHangingBalloonsThenTimesSixPops) {
  Start();
  app->Home();
  OpenBalloonPop();
  // The two targets hang still during the intro, the first one under the hand.
  app->WaitText("Listen, and pop the balloon with the number I say!");
  // Once the narrator's bubble has opened.
  app->Step(1);
  Shot("intro");
  PlayWithTheTutorial();
  EXPECT_TRUE(app->Shows("Pop, pop, hooray! You did it in 00:") ||
              app->Shows("What a popper! That took 00:"));
  Shot("outro");
  app->Tap("Done");
  app->WaitScene("LearningScene");
  EXPECT_TRUE(
      AppManager::instance->dataController->DataInfo().GetDataInfo(kLesson)->IsClearExercise(
          kBalloonPop));
  const std::vector<Json> events = Events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(Scrub(events[0]),
            R"({"msgType":5501,"sessionId":"","contentsMid":80101,"subjectMid":8,"lessonId":801,)"
            R"("contentTypeMid":34,"contentId":1,"specificField":"","version":1,)"
            R"("appID":"Tesslo2_Stem","eventName":"unit_open"})");
  EXPECT_EQ(Specific(events[1]),
            R"({"textDisplayed":"Listen, and pop the balloon with the number I say!"})");
  // The tutorial is heard and tapped, but records no answer: the first comes after the count.
  const size_t go = IndexOf(events, R"({"textDisplayed":"1"})");
  EXPECT_LT(IndexOf(events, R"({"textDisplayed":"3"})"),
            IndexOf(events, R"({"textDisplayed":"2"})"));
  EXPECT_LT(IndexOf(events, R"({"playedText":"number_5"})"), go);
  size_t firstAnswer = events.size();
  for (size_t i = 0; i < events.size() && firstAnswer == events.size(); ++i) {
    if (Name(events[i]) == "action_response") firstAnswer = i;
  }
  EXPECT_GT(firstAnswer, go);
  const std::vector<std::string> answers = Specifics(events, "action_response");
  ASSERT_EQ(answers.size(), 6u);
  for (const std::string& answer : answers) {
    EXPECT_THAT(answer, testing::MatchesRegex(
                            R"(\{"coordinate":\{"x":[0-9]+\.0,"y":[0-9]+\.0\},"answer":"[35]",)"
                            R"("isCorrect":true\})"));
  }
  EXPECT_EQ(Scrub(events[events.size() - 2]),
            R"({"msgType":5501,"sessionId":"","contentsMid":80101,"subjectMid":8,"lessonId":801,)"
            R"("contentTypeMid":34,"contentId":1,"specificField":"{\"closeButton\":\"done\"}",)"
            R"("version":1,"appID":"Tesslo2_Stem","eventName":"unit_close"})");
  EXPECT_EQ(Scrub(events.back()),
            R"({"msgType":5403,"sessionId":"","contentsMid":80101,"subjectMid":21,"lessonId":801,)"
            R"("contentTypeMid":34,"contentId":1,"exercisePercentage":1.0,"isCompleted":true,)"
            R"("version":1,"appId":"Tesslo2_Stem","contentAdditionalFields":""})");
}

TEST_F(BalloonGames, OnceClearedItGoesFromTheIntroStraightToTheCount) {
  InEarlierRun([&] {
    Start();
    app->Home();
    OpenBalloonPop();
    PlayWithTheTutorial();
    app->Tap("Done");
    app->WaitScene("LearningScene");
  });
  Start();
  app->Home();
  MarkJournal();
  OpenBalloonPop();
  app->WaitText("Listen, and pop the balloon with the number I say!");
  EXPECT_TRUE(TappableBalloons(3).empty() && TappableBalloons(5).empty())
      << "no balloon hangs for a tutorial";
  app->WaitText("3");
  PopUntilTheEnd();
  const std::vector<Json> events = Events();
  // Straight from the intro to the count: the tutorial's words are not heard.
  EXPECT_EQ(
      IndexOf(events, R"({"playedText":"Listen, and pop the balloon with the number I say!"})") + 1,
      IndexOf(events, R"({"textDisplayed":"3"})"));
  EXPECT_EQ(Specifics(events, "action_response").size(), 6u);
}

TEST_F(BalloonGames, PlayAgainStartsWithoutTheIntroOrANewOpenAndKeepsTheClear) {
  Start();
  app->Home();
  OpenBalloonPop();
  PlayWithTheTutorial();
  app->Tap("Restart");
  app->Tap("Restart");  // a second press does nothing
  ASSERT_TRUE(app->StepUntil([] { return Scenes::FindObject("Countdown") != nullptr; }));
  EXPECT_FALSE(app->Shows("Listen, and pop the balloon with the number I say!"));
  EXPECT_TRUE(
      AppManager::instance->dataController->DataInfo().GetDataInfo(kLesson)->IsClearExercise(
          kBalloonPop));
  const std::vector<Json> events = Events();
  EXPECT_EQ(Specifics(events, "unit_open").size(), 1u);
  EXPECT_THAT(Specifics(events, "unit_close"), ElementsAre(R"({"closeButton":"restart"})"));
}

TEST_F(BalloonGames, BackWorksOnceAtAnyMomentAndRecordsAnUnfinishedResult) {
  for (const double after : {0.5, 6.0, 16.0}) {
    SCOPED_TRACE(after);
    if (!app) {
      Start();
      app->Home();
    }
    OpenBalloonPop();
    app->Step(after);
    // The narrator's intro covers the screen, but the back key always works.
    for (int press = 0; press < 2; ++press) {
      after < 3 ? app->Key("Escape") : app->Tap("Back");
    }
    app->WaitScene("LearningScene");
    app->Step(1);
  }
  const std::vector<Json> events = Events();
  EXPECT_EQ(Specifics(events, "unit_close").size(), 3u);
  size_t results = 0;
  for (const Json& event : events) {
    if (event["msgType"] == 5403) {
      ++results;
      EXPECT_EQ(event["isCompleted"], false);
      EXPECT_EQ(event["exercisePercentage"], 0.0);
    }
  }
  EXPECT_EQ(results, 3u);
}

TEST_F(BalloonGames, AMissAndTapsDuringTheLastBurstAreRecordedAndTheGameEndsOnce) {
  Start();
  app->Home();
  OpenBalloonPop();
  TapBalloon(3);
  TapBalloon(5);
  // The first question heard out, a balloon of another number is tapped.
  int missed = 0;
  ASSERT_TRUE(app->StepUntil(
      [&] {
        if (AskedNumber() == 0 || SoundManager::IsPlaying(1)) return false;
        for (const int dummy : {1, 2, 4, 6}) {
          if (!TappableBalloons(dummy).empty()) missed = dummy;
        }
        return missed != 0;
      },
      30));
  TapBalloon(missed);
  ASSERT_NO_FATAL_FAILURE(PopUntil([] { return Popped() == "6"; }));
  // Every balloon in sight is tapped while the last one bursts and until the outro.
  for (int frame = 0; frame < 600 && !OutroIsUp(); ++frame) {
    for (int number = 1; number <= 9; ++number) {
      if (!TappableBalloons(number).empty()) TapBalloon(number);
    }
    app->Step(0.05);
    if (frame == 4) Shot("last_burst_misses");
  }
  ASSERT_TRUE(OutroIsUp());
  app->Step(2);
  Shot("last_burst_outro");
  EXPECT_EQ(Popped(), "6");
  const std::vector<Json> events = Events();
  ExpectAnswerOrders(events, "Exercise_BalloonPop");
  const std::vector<std::string> answers = Specifics(events, "action_response");
  ASSERT_GT(answers.size(), 8u) << "the miss, six pops and the taps after the last";
  size_t pops = 0;
  size_t lastPop = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    if (Specific(events[i]).starts_with(R"({"playedText":"number_)")) lastPop = i;
    pops += Specific(events[i]).starts_with(R"({"playedText":"number_)");
  }
  EXPECT_EQ(pops, 8u) << "two balloons of the tutorial and six of the game burst";
  EXPECT_GT(Specifics(std::span(events).subspan(lastPop), "action_response").size(), 1u)
      << "taps after the last pop are recorded";
  EXPECT_EQ(Specifics(events, "unit_close").size(), 0u);
  app->Tap("Done");
  app->WaitScene("LearningScene");
  const std::vector<Json> results = LearningEvents::Results(Events());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]["isCompleted"], true);
}

TEST_F(BalloonGames, ABalloonLetGoOfAsTheChildGoesBackIsNeitherPoppedNorRecorded) {
  Start();
  app->Home();
  for (const bool isReview : {false, true}) {
    SCOPED_TRACE(isReview);
    MarkJournal();
    if (isReview) {
      OpenReview();
      ASSERT_NO_FATAL_FAILURE(TapTheHangingBalloon());
    } else {
      OpenBalloonPop();
      TapBalloon(3);
      TapBalloon(5);
    }
    TessloExercise::Balloon* rising = nullptr;
    ASSERT_TRUE(app->StepUntil(
        [&] {
          for (int number = 1; number <= 10 && !rising; ++number) {
            if (!TappableBalloons(number).empty()) rising = TappableBalloons(number).front();
          }
          return rising != nullptr;
        },
        30));
    // The finger is on a balloon when the back key is pressed, and lifts just after.
    const Vec3 seen = Camera::Main()->WorldToScreen(rising->Owner().WorldPosition());
    app->Press(Vec2(seen.x, 720 - seen.y));
    app->Key("Escape");
    app->Release();
    app->WaitScene("LearningScene");
    app->Step(1);
    EXPECT_THAT(NamesAfterClose(Events()), testing::IsEmpty());
    // Back to the topics, since the review is in the next lesson.
    ASSERT_TRUE(BackToTheTopics(*app));
  }
}

TEST_F(BalloonGames, TheReviewAsksOneToTenInOrderAndTakesTapsAfterTenAsMisses) {
  Start();
  app->Home();
  OpenReview();
  app->WaitText("Let's count! Pop the balloons from one to ten.");
  app->Step(1);
  Shot("review_intro");
  ASSERT_NO_FATAL_FAILURE(TapTheHangingBalloon());
  app->WaitText("3");
  // A wrong first tap flies off and is recorded as such.
  ASSERT_TRUE(app->StepUntil(
      [] {
        return AskedNumber() == 1 && !SoundManager::IsPlaying(1) && !TappableBalloons(2).empty();
      },
      40));
  TapBalloon(2);
  ASSERT_NO_FATAL_FAILURE(PopOneToTenAsAsked([&](int number) {
    if (number == 5) Shot("review_play");
  }));
  // Taps after ten are misses, still asked for ten, and the game ends once.
  for (int i = 0; i < 20; ++i) {
    app->Step(0.1);
    for (int number = 1; number <= 10; ++number) {
      if (!TappableBalloons(number).empty()) TapBalloon(number);
    }
  }
  ASSERT_TRUE(app->StepUntil(OutroIsUp));
  app->Step(0.6);
  Shot("review_outro");
  const std::vector<Json> events = Events();
  ExpectAnswerOrders(events, "Exercise_NumbersReview");
  const std::vector<std::string> answers = Specifics(events, "action_response");
  ASSERT_GT(answers.size(), 11u);
  for (size_t late = 11; late < answers.size(); ++late) {
    EXPECT_THAT(answers[late], testing::StartsWith(R"({"questionInfo":10,)"));
  }
  EXPECT_EQ(std::ranges::count(Specifics(events, "audio_played"), R"({"playedText":"number_10"})"),
            1);
  EXPECT_THAT(answers[0], testing::MatchesRegex(
                              R"(\{"questionInfo":1,"coordinate":\{"x":[0-9]+\.0,"y":[0-9]+\.0\},)"
                              R"("answer":"2","isCorrect":false\})"));
  for (int number = 1; number <= 10; ++number) {
    EXPECT_THAT(answers[number],
                HasSubstr(fmt::format(R"("answer":"{}","isCorrect":true)", number)));
    EXPECT_THAT(answers[number],
                testing::StartsWith(fmt::format(R"({{"questionInfo":{},)", number)));
  }
}

TEST_F(BalloonGames, RandomTapsPausesAndLeavingAtAnyMomentAreSafe) {
  Start();
  app->Home();
  const auto inGame = [] {
    return Scenes::IsLoaded("Exercise_BalloonPop") || Scenes::IsLoaded("Exercise_NumbersReview");
  };
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    round % 2 == 0 ? OpenBalloonPop() : OpenReview();
    // In short bursts, so that the monkey leaves no more than the game.
    for (int second = 0; second < 10 + 4 * round && inGame(); ++second) {
      app->Monkey(1);
      if (second == 5) app->PauseAndResume();
    }
    // Back to the topics, where the next round begins.
    ASSERT_TRUE(BackToTheTopics(*app));
  }
}

TEST_F(BalloonGames, BothGamesOfALessonEndInItsResultWhoseReplayStartsItAfresh) {
  Start();
  app->Home();
  OpenBalloonPop();
  PlayWithTheTutorial();
  app->Tap("Done");
  app->WaitScene("LearningScene");
  ASSERT_TRUE(app->StepUntil([] { return ShowsClearedMark("Exercise1"); }));
  EXPECT_FALSE(ShowsClearedMark("Exercise3"));

  OpenBalloonPop(kSecondBalloonPop);
  app->WaitText("Find the balloons with two and four, and pop them!");
  TapBalloon(2);
  TapBalloon(4);
  PopUntilTheEnd();
  app->Step(0.6);
  app->Tap("Done");
  app->WaitScene("LearningScene");
  app->WaitTappable("Replay");
  EXPECT_TRUE(app->Shows("You did it!"));
  app->Step(0.5);
  app->Tap("Replay");
  ASSERT_TRUE(app->StepUntil([] { return !ShowsClearedMark("Exercise1"); }));
  EXPECT_FALSE(ShowsClearedMark("Exercise3"));

  // After a replay the tutorial comes again, since the game counts as not yet cleared.
  OpenBalloonPop();
  TapBalloon(3);
}

TEST_F(BalloonGames, SignedInBothGamesClearOnTheServiceAndShowSoAfterANewStart) {
  InEarlierRun([&] {
    Start();
    app->Home();
    SignIn();
  });
  Start();
  app->Home();
  MarkJournal();
  OpenBalloonPop();
  PlayWithTheTutorial();
  app->Tap("Done");
  app->WaitScene("LearningScene");
  // Back to the topics, and on to the next lesson's game.
  app->Key("Escape");
  app->WaitScene("LessonsScene");
  app->Key("Escape");
  app->WaitScene("MainScene");
  OpenReview();
  app->WaitText("Let's count! Pop the balloons from one to ten.");
  ASSERT_NO_FATAL_FAILURE(TapTheHangingBalloon());
  ASSERT_NO_FATAL_FAILURE(PopOneToTenAsAsked());
  ASSERT_TRUE(app->StepUntil(OutroIsUp));
  app->Step(0.6);
  app->Tap("Done");
  app->WaitScene("LearningScene");
  const std::vector<std::string> journal = Service().Journal();
  EXPECT_THAT(journal, testing::Contains(HasSubstr(R"("msgType":2613)")));
  for (const char* exercise : {R"("exerciseId":80101)", R"("exerciseId":80201)"}) {
    bool cleared = false;
    for (const std::string& body : journal) {
      cleared |= body.find(R"("msgType":2613)") != std::string::npos &&
                 body.find(exercise) != std::string::npos;
    }
    EXPECT_TRUE(cleared) << exercise << " went to the service as cleared";
  }

  Quit();
  Start();
  app->Home();
  app->Open(kReview);
  app->Key("Escape");
  app->WaitScene("LearningScene");
  EXPECT_TRUE(app->StepUntil([] { return ShowsClearedMark("Exercise1"); }));
}

}  // namespace
}  // namespace tesslo
