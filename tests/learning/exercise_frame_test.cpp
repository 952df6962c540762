/*
 * Plays the overlay that frames an exercise: an intro before the game starts and an outro after
 * it. Each test registers its texts, sounds and start callback through SetSequence, then steps the
 * running app and reads the narrator, the bubble and the cover from the shared SequenceManager
 * instance. ShowStart(false) has to come before SetSequence for the intro to be skipped.
 */
#include "engine/scene/scenes.h"
#include "learning/sequence_manager.h"
#include "tests/support/app_test.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

class ExerciseFrame : public AppTest {
 protected:
  void SetUp() override { StartIn("Dialogs"); }
  // This and the readers below use the instance unchecked, so a test calls them only after a
  // SetSequence that was accepted.
  static std::string Bubble() { return SequenceManager::instance->speechBubbleText->text; }
  static float NarratorX() {
    return SequenceManager::instance->charImage->Owner().LocalPosition().x;
  }
  static float Cover() { return SequenceManager::instance->Owner().Get<CanvasGroup>()->alpha; }
  static float BubbleScale() {
    return SequenceManager::instance->bubbleImage->Owner().LocalScale().x;
  }
};

TEST_F(ExerciseFrame, RefusesOutroListsOfDifferentLengths) {
  int started = 0;
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::zurl, "Hello", {"a", "b", "c"}, "",
                               {"x", "y"}, [&] { ++started; });
  app->Step(1);
  EXPECT_THAT(app->TakeErrors(), ElementsAre("outroText, outroSound count not match!   3   2"));
  // Search::All also finds inactive objects, so the refused overlay was not merely hidden.
  EXPECT_EQ(Scenes::FindObject("Sequence", Search::All), nullptr);
  EXPECT_EQ(started, 0);
}

TEST_F(ExerciseFrame, TheNarratorSlidesInAtAnEvenPaceAndTheOverlayFadesOutAndBackIn) {
  // A slide or a fade takes half a second at an even pace, a thirtieth of its way a frame. Where
  // in its frame a step begins and ends may move it by a frame; an eased one is far off.
  constexpr float kFrameShare = 2.0f / 60;
  // In distance this allows 1.5 * 1300 * 2/60 = 65 units around the halfway point of -650.
  constexpr float kFrames = 1.5f;
  constexpr float kSlide = 1300;
  int started = 0;
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::wuzz, "Pop them all!", {"Done!"},
                               "", {"common_fanfare"}, [&] { ++started; });
  // One frame lets the sequence begin, so the quarter second after it is half of the slide.
  app->StepFrame();
  app->Step(0.25);
  Shot("intro-sliding");
  EXPECT_NEAR(NarratorX(), -kSlide / 2, kFrames * kSlide * kFrameShare);
  EXPECT_FLOAT_EQ(Cover(), 1);
  // At 0.75 s the slide is over and the fade is halfway: the intro runs them one after the other.
  app->Step(0.5);
  Shot("intro-fading");
  EXPECT_EQ(NarratorX(), 0);
  EXPECT_NEAR(Cover(), 0.5f, 2 * kFrames * kFrameShare);
  EXPECT_EQ(started, 0);
  app->Step(0.35);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(SequenceManager::instance->Owner().IsActive());

  SequenceManager::S_Outro(std::nullopt, 0);
  app->StepFrame();
  app->Step(0.25);
  Shot("outro-sliding");
  EXPECT_NEAR(NarratorX(), -kSlide / 2, kFrames * kSlide * kFrameShare);
  // Unlike in the intro, the fade runs together with the slide, so both are halfway at 0.25 s.
  EXPECT_NEAR(Cover(), 0.5f, kFrames * kFrameShare);
  app->Step(0.5);
  Shot("outro-popping");
  EXPECT_EQ(NarratorX(), 0);
  EXPECT_FLOAT_EQ(Cover(), 1);
  app->Step(0.5);
  Shot("outro-up");
  EXPECT_EQ(BubbleScale(), 1);
}

TEST_F(ExerciseFrame, WithoutTheIntroTheGameStartsAtOnceAndTheOutroFillsInItsValues) {
  int started = 0;
  SequenceManager::ShowStart(false);
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::bibbet, "Hello",
                               {"Done in {0}!\\nThat was {1} {3}."}, "", {"common_fanfare"},
                               [&] { ++started; });
  app->StepFrame();
  EXPECT_EQ(started, 1);
  // The overlay still exists but is inactive; the outro needs it later.
  EXPECT_FALSE(Scenes::FindObject("Sequence", Search::All)->IsActive());

  SequenceManager::S_Outro(std::vector<std::string>{"01:05", "fun"}, 0.5f);
  app->Step(1.2);
  // {0} and {1} take the two values, {3} has none and stays as written, and the typed backslash
  // and n become a line break.
  EXPECT_EQ(Bubble(), "Done in 01:05!\nThat was fun {3}.");
  EXPECT_TRUE(app->Shows("Done in 01:05!"));
  // Without the app manager there is no way back: done plays the scene again.
  app->Step(0.5);
  app->Tap("Done");
  app->Tap("Done");
  app->WaitScene("Dialogs");
  EXPECT_EQ(started, 1);
}

TEST_F(ExerciseFrame, WithoutOutroSentencesTheBubbleStaysEmptyAndTheButtonsStillWork) {
  SequenceManager::ShowStart(false);
  // No texts and no sounds are lists of equal length, so the length check lets them pass.
  SequenceManager::SetSequence(SequenceManager::CharacterIndex::lunka, "Hello", {}, "", {}, {});
  app->StepFrame();
  SequenceManager::S_Outro(std::nullopt, 0);
  app->Step(4);
  EXPECT_EQ(Bubble(), "");
  app->Tap("Restart");
  // The scene starts again, without the overlay.
  EXPECT_TRUE(app->StepUntil([] { return !Scenes::FindObject("Sequence", Search::All); }));
}

}  // namespace
}  // namespace tesslo
