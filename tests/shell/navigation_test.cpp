/*
 * Checks the way through the scenes: the history behind the back key, the scene changes themselves
 * and the restart after a hand-over. The first tests work on a bare SceneStack. The others use a
 * fixture that loads AppManagerScene, which sets AppManager::instance, and then move about through
 * NextSceneChange and the Escape key. Changes take effect over several frames, so the helpers step
 * the engine before anything is checked.
 */
#include "engine/audio/audio_source.h"
#include "engine/input/input_feed.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "shell/app_manager.h"
#include "shell/exit_popup.h"
#include "shell/global_state_data.h"
#include "tests/shell/shell_test.h"

namespace tesslo {
namespace {

using enum SceneLevel;
using Levels = std::vector<SceneLevel>;

SceneStack StackOf(const Levels& levels) {
  SceneStack stack;
  for (const SceneLevel level : levels) stack.Push(level);
  return stack;
}

TEST(SceneStack, OnlyTheStepsBetweenTheFirstSceneAndTheSettingsAreForgotten) {
  // In the first case LessonsScene and LearningScene lie between MainScene and Settings and are
  // dropped. What comes before MainScene and after Settings stays.
  const std::pair<Levels, Levels> cases[] = {
      {{AppManagerScene, IntroScene, MainScene, LessonsScene, LearningScene, Settings, Account},
       {AppManagerScene, IntroScene, MainScene, Settings, Account}},
      {{IntroScene, MainScene, LessonsScene, Settings}, {IntroScene, MainScene, Settings}},
  };
  for (const auto& [before, after] : cases) {
    SceneStack stack = StackOf(before);
    stack.RemoveLearningSteps();
    EXPECT_EQ(stack.Levels(), after);
  }
  // Stacks that have to stay as they are: one without MainScene, one with nothing but Account in
  // between, one without Settings, and one where Settings comes before MainScene.
  for (const Levels& same : {Levels{IntroScene, Settings}, Levels{MainScene, Account, Settings},
                             Levels{IntroScene, MainScene, LessonsScene, LearningScene},
                             Levels{Settings, MainScene, Account, IntroScene}}) {
    SceneStack stack = StackOf(same);
    stack.RemoveLearningSteps();
    EXPECT_EQ(stack.Levels(), same);
  }
}

// A small app whose three pages share one layout, each with a back button tied to the back key.
// The constructor boots through AppManagerScene, because GoTo needs the AppManager made there.
class Navigation : public ShellTest {
 protected:
  Navigation() {
    AddScene("AppManagerScene", "- {name: App, AppManager: {}}");
    for (const char* name : {"MainScene", "LearningScene", "Exercise_Trace"}) {
      AddScene(name, R"(
        - {name: Page, Canvas: {}}
        - {name: Back, Button: {}, BackToPreviousScene: {}, BackButtonKeyBinding: {}})");
    }
    Scenes::Load("AppManagerScene");
    StepFrames();
  }

  void GoTo(SceneLevel level) {
    AppManager::instance->NextSceneChange(level);
    StepFrames(3);
  }

  void PressBack() {
    InputFeed::KeyDown("Escape");
    // A frame passes between down and up, so that the engine sees a press and a release. The
    // frames after the release let a scene change finish.
    StepFrames();
    InputFeed::KeyUp("Escape");
    StepFrames(4);
  }
};

TEST_F(Navigation, BackSkipsARestartedSceneAndWithNoHistoryLeadsHome) {
  // The history holds Exercise_Trace twice, yet a single press goes back to LearningScene and
  // takes both entries off.
  for (const SceneLevel level : {LearningScene, Exercise_Trace, Exercise_Trace}) GoTo(level);
  PressBack();
  EXPECT_EQ(Scenes::Active().Name(), "LearningScene");
  EXPECT_EQ(AppManager::instance->SceneList(), (Levels{AppManagerScene, LearningScene}));

  // MainScene has not been opened so far, so reaching it from an empty history shows that it is
  // the fallback.
  AppManager::instance->ClearScene();
  GoTo(Exercise_Trace);
  PressBack();
  EXPECT_EQ(Scenes::Active().Name(), "MainScene");
}

TEST_F(Navigation, AfterASceneChangeOnlyOneOfItsListenersHears) {
  AddScene("LessonsScene", R"(
    - {name: Ears1, AudioListener: {}}
    - {name: Ears2, AudioListener: {}}
    - {name: Ears3, AudioListener: {}})");
  GoTo(LessonsScene);
  const std::vector<AudioListener*> listeners = Scenes::FindAll<AudioListener>(Search::All);
  // All three are still found, so the count below tells that two were switched off, not removed.
  ASSERT_EQ(listeners.size(), 3);
  EXPECT_EQ(std::ranges::count_if(listeners, &AudioListener::IsEnabled), 1);
}

TEST_F(Navigation, OneReleaseOfTheBackKeyPressesOneButtonOnce) {
  ShowScene(R"(
    - {name: Under, Button: {}, BackButtonKeyBinding: {}, active: false}
    - {name: Gone, Button: {}, BackButtonKeyBinding: {}, active: false}
    - {name: Over, Button: {onClick: [{call: Over.SetActive, with: false}]},
       BackButtonKeyBinding: {}})");
  // The front one is the oldest, so it closes before the one behind it is asked.
  Named("Over").SetActive(false);
  std::string pressed;
  // Switching the objects on in this order puts Over in front: it comes on last and gets the first
  // press.
  for (const char* name : {"Under", "Gone", "Over"}) {
    Named(name).SetActive(true);
    Named(name).Require<Button>().onClick.Add([&pressed, name] { pressed += name; });
  }
  // Gone was switched on like the others and must leave the order again when it is switched off.
  Named("Gone").SetActive(false);
  // The first press reaches Over, which closes itself, and the second reaches Under. The third
  // adds nothing although Under is still active, so a button is not pressed twice by the key.
  for (const char* expected : {"Over", "OverUnder", "OverUnder"}) {
    PressBack();
    EXPECT_EQ(pressed, expected);
  }
}

TEST_F(Navigation, TheBackKeyOpensTheExitQuestionAndClosesItWithoutOpeningItAgain) {
  ShowScene(R"(
    - {name: Leave, Button: {}, ExitButton: {}}
    - {name: Question, ExitPopup: {}})");
  // The scene does not mark Question as inactive, so it hides itself on loading.
  EXPECT_FALSE(Named("Question").IsActive());
  // The second press has to close the question without also reaching Leave, which would open it
  // again at once.
  for (const bool isOpen : {true, false, true}) {
    PressBack();
    EXPECT_EQ(Named("Question").IsActive(), isOpen);
  }
}

TEST_F(Navigation, OnlyTheLatestDelayedActionRuns) {
  std::string ran;
  // Starting the second action replaces this one. At 0.4 s its time has passed and nothing has
  // run, and at 0.6 s only the second has.
  AppManager::instance->StartDelayAction(0.1f, [&] { ran += "first"; });
  AppManager::instance->StartDelayAction(0.5f, [&] { ran += "second"; });
  Step(0.4);
  EXPECT_EQ(ran, "");
  Step(0.2);
  EXPECT_EQ(ran, "second");
}

TEST_F(Navigation, HandingOverToTheLauncherBlacksOutAndBootsAgain) {
  SetDevice(R"({"installedApps":["com.trelvo.wendlecast.launcher"]})");
  GoTo(LearningScene);
  // An action that is already due must be dropped by the hand-over. If it ran, it would fail the
  // test.
  AppManager::instance->StartDelayAction(0, [] { ADD_FAILURE(); });
  AppManager::instance->GoToOpenUrl(UrlSchemeManager::SchemeMsgType::None, "");

  // These checks come before any frame, so the old manager goes and the page turns dark within the
  // call itself.
  EXPECT_FALSE(AppManager::instance);
  EXPECT_FALSE(Named("Page").Require<Canvas>().IsActive());
  EXPECT_EQ(Device::Current().Opened().at(0).target, "com.trelvo.wendlecast.launcher");
  EXPECT_EQ(GlobalStateData::lastSceneLevel, LearningScene);
  EXPECT_TRUE(GlobalStateData::IsTutorial());
  StepFrames();
  EXPECT_FALSE(Scenes::FindObject("BlackCamera"));
  // The history starts anew with the boot scene. LearningScene is remembered in lastSceneLevel
  // instead.
  EXPECT_EQ(AppManager::instance->SceneList(), Levels{AppManagerScene});
}

}  // namespace
}  // namespace tesslo
