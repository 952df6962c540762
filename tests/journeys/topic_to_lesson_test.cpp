/*
 * Walks from the topic screen to a lesson list, its pages and a lesson, and back again, judging
 * each step by what can be tapped and which scenes are loaded. `SetUp` leaves each test on the
 * topic screen with its topics ready. From there the tests tap, swipe or press the back key, and
 * read the app's global state and scene stack to see what the navigation kept or reset. Scene
 * changes take time, so a wait for the scene or for a tappable button comes before most checks.
 */
#include "engine/audio/audio.h"
#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"
#include "learning/data_controller.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "tests/support/app_test.h"
#include "tests/support/media.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

/// Between the two cards of a page, where a press and release land on no card.
constexpr Vec2 kBetweenCards{640, 400};
/// Seconds in which every idle move of the topic screen comes round at least once.
constexpr double kIdleRound = 24;

class TopicToLesson : public AppTest {
 protected:
  // Waiting for a topic to be tappable, not just for the scene, keeps a test's first tap from
  // coming too early.
  void SetUp() override {
    Start();
    app->Home();
    app->WaitTappable("Topic8");
  }

  /// Taps the topic and waits for its lesson list.
  void OpenTopic(const std::string& topic) {
    app->Tap(topic);
    app->WaitScene("LessonsScene");
    app->WaitTappable("Back");
  }

  // Negative pixels drag to the left, towards the next page. The half second afterwards lets the
  // page settle before the caller looks at the cards.
  void Swipe(float pixels, double seconds = 0.2) {
    app->Drag(kBetweenCards, kBetweenCards + Vec2(pixels, 0), seconds);
    app->Step(0.5);
  }

  // Takes the names of page buttons as well as lessons, since it asks only whether each can be
  // tapped.
  bool ShowsLessonsOf(const std::vector<std::string>& cards) const {
    return std::ranges::all_of(cards, [&](const std::string& card) { return app->CanTap(card); });
  }

  std::vector<SceneLevel> Stack() const { return AppManager::instance->SceneList(); }
};

TEST_F(TopicToLesson, TheTopicScreenLeftAloneRestsMostOfTheTimeBetweenItsMoves) {
  // Lets the screen come to rest first, so that its entrance is not counted.
  app->Step(2);
  int frames = 0;
  int drawn = 0;
  app->AfterEachFrame([&] {
    ++frames;
    drawn += Renderer::LastFrame().changed;
  });
  app->Step(kIdleRound);
  // The callback holds references to this test's counters, so it is removed once counting is over.
  app->AfterEachFrame({});
  // Of 1000 frames, between 201 and 499 may have changed: more means the screen hardly rests,
  // fewer that its idle moves are missing.
  EXPECT_LT(drawn, frames / 2) << "still most of the time";
  EXPECT_GT(drawn, frames / 5) << "and yet alive";
}

TEST_F(TopicToLesson, ATopicLeadsThroughItsPagesToALessonAndTheListKeepsItsPage) {
  EXPECT_TRUE(app->Shows("Guest")) << "the overlay's name";
  EXPECT_TRUE(app->Shows("Making things")) << "the topics' names, from their rows";
  EXPECT_FALSE(app->CanTap("Back")) << "no way back from the topic screen";
  Shot("topics");

  // Has to run before the tap, or the start of the topic's sound would be lost to `TakePeak`.
  Audio::StartRecording();
  app->Tap("Topic8");
  app->StepFrame();
  EXPECT_FALSE(Scenes::IsLoaded("ProfileSettings")) << "the overlay goes with the tap";
  app->Step(0.5);
  EXPECT_GT(TakePeak(), 0.05f) << "the topic's sound";
  EXPECT_TRUE(Scenes::IsLoaded("MainScene")) << "only the animation's end opens the lessons";
  app->WaitScene("LessonsScene");
  app->WaitTappable("Back");
  EXPECT_EQ(GlobalStateData::subjectID, 8);
  EXPECT_EQ(GlobalStateData::subjectGroupID, 21);
  EXPECT_TRUE(app->Shows("Numbers"));
  EXPECT_TRUE(app->Shows("Balloon numbers"));
  // Once the cards have come in.
  app->Step(1);
  Shot("lessons");
  EXPECT_TRUE(ShowsLessonsOf({"Lesson801", "Lesson802", "NextPage"}));
  EXPECT_FALSE(app->CanTap("PrevPage"));
  EXPECT_FALSE(app->CanTap("Lesson803"));
  // Every lesson of the topic has its entry in the progress now.
  for (const int lesson : {801, 802, 803, 804}) {
    EXPECT_TRUE(AppManager::instance->dataController->DataInfo().IsDataInfo(lesson)) << lesson;
  }

  app->Tap("NextPage");
  app->Step(0.6);
  EXPECT_TRUE(ShowsLessonsOf({"Lesson803", "Lesson804", "PrevPage"}));
  EXPECT_FALSE(app->CanTap("NextPage")) << "the last page";
  EXPECT_TRUE(app->Shows("Draw the numbers"));
  Shot("lessons_page2");

  // Noted just before the tap, so that the comparison covers only what opening the lesson posts.
  const size_t posted = Service().Journal().size();
  app->Tap("Lesson803");
  app->WaitScene("LoadingScene");
  EXPECT_EQ(Service().Journal().size(), posted) << "a guest's lessons open on the device alone";
  EXPECT_EQ(GlobalStateData::lessonID, 803);
  // Pages count from 0, so 1 is the second page, the one holding lesson 803.
  EXPECT_EQ(GlobalStateData::currentLessonPageIndex, 1) << "the page that was left";
  if (!Scenes::Exists("LearningScene")) {
    // The learning screen is not part of this build: the loading scene can only say so.
    ASSERT_TRUE(app->StepUntil([&] { return !app->TakeErrors().empty(); }));
    return;
  }
  app->WaitScene("LearningScene");
  app->WaitTappable("Back");
  Shot("learning");
  app->Tap("Back");
  app->WaitScene("LessonsScene");
  app->Step(0.5);
  EXPECT_TRUE(ShowsLessonsOf({"Lesson803", "Lesson804"})) << "back on the page it was left on";
}

TEST_F(TopicToLesson, EachTopicOpensItsOwnLessonsOnOnePageAndChoosingOneStartsAtItsFirstPage) {
  const struct {
    const char* topic;
    int group;
    const char* title;
    std::vector<std::string> cards;
  } topics[] = {{"Topic9", 22, "Nature", {"Lesson901", "Lesson902", "Lesson903"}},
                {"Topic10", 23, "Making things", {"Lesson1001", "Lesson1002", "Lesson1003"}},
                {"Topic8", 21, "Numbers", {"Lesson801", "Lesson802"}}};
  // Plants a leftover second page. Choosing a topic must reset it, or the list would not begin at
  // the first page.
  GlobalStateData::currentLessonPageIndex = 1;
  for (const auto& [topic, group, title, cards] : topics) {
    OpenTopic(topic);
    EXPECT_EQ(GlobalStateData::subjectGroupID, group) << topic;
    EXPECT_TRUE(app->Shows(title)) << topic;
    EXPECT_TRUE(ShowsLessonsOf(cards)) << topic;
    EXPECT_FALSE(app->CanTap("PrevPage")) << topic;
    // Of the three topics, only this one has more lessons than a single page shows.
    EXPECT_EQ(app->CanTap("NextPage"), std::string(topic) == "Topic8") << topic;
    app->Tap("Back");
    app->WaitScene("MainScene");
    app->WaitTappable("Profile");
    app->Step(0.5);
  }
  // Three trips there and back leave no lesson list behind on the stack.
  EXPECT_THAT(Stack(), ElementsAre(SceneLevel::AppManagerScene, SceneLevel::IntroScene,
                                   SceneLevel::MainScene));
}

// Each swipe starts from the page the one before left, so their order matters: the pages seen are
// 1, 2, 2, 2, 1 and, after the drag on a card, 2.
TEST_F(TopicToLesson, ASwipeTurnsThePageOnlyWhenItIsLongerThanTenPixelsAndQuick) {
  OpenTopic("Topic8");
  Swipe(-10);
  EXPECT_TRUE(app->CanTap("Lesson801")) << "ten pixels are not a swipe";
  Swipe(-11);
  EXPECT_TRUE(app->CanTap("Lesson803"));
  Swipe(-300);
  EXPECT_TRUE(app->CanTap("Lesson803")) << "there is no third page";
  // As long as the swipe that works two lines on; only the 1.2 seconds make it fail.
  Swipe(300, 1.2);
  EXPECT_TRUE(app->CanTap("Lesson803")) << "let go after more than a second";
  Swipe(300);
  EXPECT_TRUE(app->CanTap("Lesson801"));
  EXPECT_FALSE(app->CanTap("PrevPage"));

  // A short swipe that starts on a card turns the page and opens no lesson.
  app->Drag({860, 400}, {840, 400}, 0.2);
  app->Step(1);
  EXPECT_TRUE(Scenes::IsLoaded("LessonsScene"));
  EXPECT_TRUE(app->CanTap("Lesson803"));
}

TEST_F(TopicToLesson, TopicTapsWaitWhileAPopupShowsAndHalfASecondAfterIt) {
  app->Tap("Quit");
  app->WaitText("Do you want to leave Tesslo?");
  EXPECT_FALSE(app->CanTap("Quit")) << "hidden while it asks";
  app->Tap("Pair/No");
  // Stops at the first frame without the popup, so the next tap falls inside the half second in
  // which topics still ignore it.
  app->StepUntil([] { return !CommonGlobalStateData::IsPopupScene(); });
  app->Tap("Topic8");
  app->Step(2);
  EXPECT_TRUE(Scenes::IsLoaded("MainScene")) << "a tap just after the popup";
  EXPECT_TRUE(app->CanTap("Quit")) << "back after a no";
  // Two seconds have passed by now, so the same tap is accepted.
  app->Tap("Topic8");
  app->WaitScene("LessonsScene");
}

TEST_F(TopicToLesson, HomeFromALessonListGoesBackToTheTopicScreenWithAFreshStack) {
  OpenTopic("Topic9");
  EXPECT_FALSE(app->CanTap("HomeMenu")) << "the menu is closed";
  app->Tap("Profile");
  app->Tap("HomeMenu");
  app->WaitScene("MainScene");
  EXPECT_FALSE(Scenes::IsLoaded("LessonsScene"));
  // Home replaces the whole stack, unlike the Back button, which leaves the scenes below the topic
  // screen in place.
  EXPECT_THAT(Stack(), ElementsAre(SceneLevel::MainScene));
  app->WaitTappable("Profile");
  EXPECT_FALSE(app->CanTap("Back"));

  // On the topic screen the same button only closes the menu.
  app->Tap("Profile");
  app->Tap("HomeMenu");
  app->Step(0.5);
  EXPECT_FALSE(app->CanTap("Dashboard"));
  EXPECT_THAT(Stack(), ElementsAre(SceneLevel::MainScene));
}

TEST_F(TopicToLesson, TheBackKeyLeavesTheLessonListOnce) {
  OpenTopic("Topic10");
  app->Key("Escape");
  app->WaitScene("MainScene");
  app->Step(1);
  // With the list already gone, a second press must find nothing more to leave.
  app->Key("Escape");
  app->Step(1);
  EXPECT_TRUE(Scenes::IsLoaded("MainScene"));
}

TEST_F(TopicToLesson, ATopicWithoutPagesShowsNoCardsAndSaysSo) {
  // Sets the topic by hand and changes scene directly, passing over the tap that would otherwise
  // choose it.
  GlobalStateData::subjectID = 7;
  AppManager::instance->NextSceneChange(SceneLevel::LessonsScene);
  app->WaitScene("LessonsScene");
  app->Step(0.5);
  // Matches the full list of errors, so the missing pages must be reported exactly once and
  // nothing else with them.
  EXPECT_THAT(app->TakeErrors(), ElementsAre("no lesson pages for topic 7"));
  EXPECT_FALSE(app->CanTap("NextPage"));
  EXPECT_FALSE(app->CanTap("PrevPage"));
  EXPECT_TRUE(app->CanTap("Back")) << "the way out stays";
}

}  // namespace
}  // namespace tesslo
