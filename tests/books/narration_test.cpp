/*
 * Plays narration and page animations in small scenes and steps the engine's time to see what is
 * lit, heard or moved at chosen moments. The Narration tests start from a loaded page, call the
 * narrator or a text block directly, and compare lit words, started clips and sound channels. The
 * PageAnimations tests play position, scale and sequence animations on one box and lock a button
 * for as long as they last. Most expected values follow from the lengths written in the scene
 * text, so the two must change together.
 */
#include "books/narrator.h"

#include <fmt/format.h>

#include "books/book_page.h"
#include "books/page_animations.h"
#include "engine/audio/audio.h"
#include "shell/sound_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/media.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

// The scene text needs paths with this root and an extension, while AddAsset is given the part
// below the root without one.
constexpr char kRoot[] = "Assets/AssetBundle/Books/Resources/";

/// A page of two blocks, read by a narrator with the book's channels, and a page sound.
class Narration : public EngineTest, public Referable {
 protected:
  // The clips are added before the scene that names them, and the listener is in place before
  // anything can sound, so heard misses no start. The clip lengths of 1, 0.5, 0.3 and 5 seconds
  // are what the tests' step times are built on.
  Narration() {
    AssetLoader::Reset();
    AddAsset("Tale/one", AudioClip::kAssetType, Tone(1, "wav"));
    AddAsset("Tale/two", AudioClip::kAssetType, Tone(0.5, "wav"));
    AddAsset("Tale/big", AudioClip::kAssetType, Tone(0.3, "wav"));
    AddAsset("Tale/drum", AudioClip::kAssetType, Tone(5, "wav"));
    Audio::ClipStarted().Add(this, [this](const AudioClip& clip) { heard.push_back(clip.name); });
    ShowScene(std::string(R"(
- {name: Speakers, SoundManager: {}}
- {name: Reader, Narrator: {}, BookSoundManager: {}}
- name: Canvas
  Canvas: {}
  children:
    - name: Page
      size: [1200, 600]
      RawImage: {}
      BookPage: {pageTexts: [First, Second]}
      children:
        - name: First
          position: [0, 100]
          size: [1000, 100]
          Text: {fontSize: 40}
          BookTextEffects: {}
          BookPageText:
            narratorText: "Big cat dog."
            narratorSentence:
              audioClip: {path: )") +
              kRoot + R"(Tale/one.ogg}
              words:
                - {startTime: 0, endTime: 0.4, audioClip: {path: )" +
              kRoot + R"(Tale/big.ogg}}
                - {startTime: 0.5, endTime: 0.9}
        - name: Second
          position: [0, -100]
          size: [1000, 100]
          Text: {fontSize: 40}
          BookTextEffects: {}
          BookPageText:
            narratorText: "Hop."
            narratorSentence: {audioClip: {path: )" +
              kRoot + R"(Tale/two.ogg}}
        - name: Drum
          AnimationSound: {playOnStart: true, length: 5, audioClip: {path: )" +
              kRoot +
              R"(Tale/drum.ogg}}
)");
    page = &Named("Page").Require<BookPage>();
    page->LoadPage();
    narrator = &Named("Reader").Require<Narrator>();
    first = &Named("First").Require<BookPageText>();
    // This counter is static and carries over from test to test, so it has to start at zero for
    // the total checked below.
    Narrator::narrationDuratioinTime = 0;
    // Missing the page's background is no concern of these tests.
    TakeErrors();
  }

  Ref<BookPage> page;
  Ref<Narrator> narrator;
  Ref<BookPageText> first;
  // Names of the clips in the order they started, whichever channel they play on.
  std::vector<std::string> heard;
};

TEST_F(Narration, WordsLightForTheirTimesAndTheBlocksFollowAfterAPause) {
  narrator->ReadPage(*page);
  EXPECT_THAT(heard, ElementsAre("one", "drum"));
  // The lit word is noted before each step, so entry i is the state at i frames after the reading
  // began.
  std::vector<int> lit;
  for (double t = 0; t < 1.2; t += kFrameTime) {
    lit.push_back(first->LitWord());
    Step(kFrameTime);
  }
  // Takes the sample of the frame at or just before t, since the cast cuts the fraction off.
  const auto litAt = [&](double t) { return lit[static_cast<size_t>(t / kFrameTime)]; };
  EXPECT_EQ(litAt(0.1), 0);
  // The first word is timed from 0 to 0.4 and the second from 0.5 to 0.9, so 0.45 falls between
  // them and 1.0 after both.
  EXPECT_EQ(litAt(0.45), -1) << "a gap shows none";
  EXPECT_EQ(litAt(0.7), 1);
  EXPECT_EQ(litAt(1.0), -1);
  EXPECT_TRUE(narrator->IsReading()) << "the pause after the sentence";

  // The loop ended near 1.2 and this step leads to about 3.1. The first sentence takes 1 second
  // and its pause 2, so the second block began at 3.0.
  Step(1.9);
  EXPECT_EQ(narrator->ReadingSentenceIndex(), 1);
  EXPECT_THAT(heard, ElementsAre("one", "drum", "two"));
  Step(2.6);
  EXPECT_FALSE(narrator->IsReading());
  // Pauses count as narration: 1 + 2 seconds for the first block and 0.5 + 2 for the second make
  // 5.5.
  EXPECT_NEAR(Narrator::narrationDuratioinTime, 5.5, 0.1);
  Step(1);
  EXPECT_NEAR(Narrator::narrationDuratioinTime, 5.5, 0.1) << "not while silent";
}

TEST_F(Narration, ATappedWordIsReadAloneAndStopsOnlyWhatTheNarratorHolds) {
  narrator->ReadPage(*page);
  // Channels are handed out in starting order: the narrator's clip holds 0 and the drum, heard
  // second, holds 1.
  const int drum = 1;
  ASSERT_TRUE(SoundManager::IsPlaying(drum));

  // The text has three words but the sentence lists times for two, so index 2 has no entry and the
  // page reading goes on untouched.
  narrator->ReadWord(*first, 2);
  EXPECT_EQ(narrator->ReadingSentenceIndex(), 0) << "a word without a time is not read";
  // The first word has a clip of its own, so that clip is started in place of the sentence, as the
  // name big in heard shows.
  narrator->ReadWord(*first, 0);
  EXPECT_EQ(first->LitWord(), 0);
  EXPECT_TRUE(SoundManager::IsPlaying(drum)) << "the page's sound goes on";
  EXPECT_THAT(heard, ElementsAre("one", "drum", "big"));

  // The word's clip of 0.3 seconds and a pause of 2 make 2.3, so this is just past the end, while
  // the drum still has half of its 5 seconds to go.
  Step(2.4);
  EXPECT_FALSE(narrator->IsReading()) << "no further sentence after a word";
  EXPECT_EQ(first->LitWord(), -1);
  EXPECT_TRUE(BookSoundManager::IsFree(0)) << "the word let go of its channel";
  EXPECT_FALSE(BookSoundManager::IsFree(drum));

  // The drum belongs to the page's animations and not to the narrator, so it is the page that
  // silences it and frees its channel.
  page->StopAllAnimations();
  EXPECT_FALSE(SoundManager::IsPlaying(drum));
  EXPECT_TRUE(BookSoundManager::IsFree(drum));
}

TEST_F(Narration, AWordsEventsRunAsItLightsAndGoesDark) {
  std::vector<std::string> events;
  for (const int word : {0, 1}) {
    // The reference holds only until the next emplace_back may move the vector's elements, so each
    // event is filled in completely within its own turn of the loop.
    WordHighlightEvent& added = first->wordHighlightEvents.emplace_back();
    added.wordIndex = word;
    // The word is captured by value because the loop variable is gone by the time the event runs;
    // events outlives the calls and can be captured by reference.
    added.beginHighlightEvent.Add([&, word] { events.push_back(fmt::format("begin {}", word)); });
    added.endHighlightEvent.Add([&, word] { events.push_back(fmt::format("end {}", word)); });
  }
  first->HighlightWord(0);
  // Lighting the word that is already lit runs no event, while passing true two lines on runs its
  // begin again without an end in between. The second clearing finds nothing lit and is silent
  // too.
  first->HighlightWord(0);
  first->HighlightWord(1);
  first->HighlightWord(1, true);
  first->ClearHighlighting();
  first->ClearHighlighting();
  EXPECT_THAT(events, ElementsAre("begin 0", "end 0", "begin 1", "begin 1", "end 1"));
}

class PageAnimations : public EngineTest {
 protected:
  // Both curves are straight lines of slope 1, so the share of the way covered equals the share of
  // the time passed and positions can be worked out by hand. The suffix #2 tells the second
  // AnimationPosition on the box from the first when the sequence and the random player list them.
  PageAnimations() {
    ShowScene(R"(
- name: Canvas
  Canvas: {}
  children:
    - name: Box
      AnimationPosition: {length: 1, positionFrom: [0, 0], positionTo: [100, 0], animationCurve: {keys: [{time: 0, value: 0, outSlope: 1}, {time: 1, value: 1, inSlope: 1}]}}
      AnimationPosition#2: {length: 1, positionFrom: [100, 0], positionTo: [100, 100], animationCurve: {keys: [{time: 0, value: 0, outSlope: 1}, {time: 1, value: 1, inSlope: 1}]}}
      AnimationSequence: {animations: [Box:AnimationPosition, Box:AnimationPosition#2]}
      AnimationRandomPlay: {style: Loop, animations: [Box:AnimationPosition, Box:AnimationPosition#2]}
      AnimationScale: {length: 2, delay: 0.5, scaleFrom: 1, scaleTo: 2}
    - name: Key
      size: [100, 100]
      Graphic: {}
      Button: {onClick: [Box:AnimationSequence.Play, Box:AnimationScale.Play]}
      ButtonDisabler: {}
)");
  }
  static Vec3 At() { return Named("Box").LocalPosition(); }
};

TEST_F(PageAnimations, ASequencePlaysInTurnAndAStoppedOneStartsNothingWhenReset) {
  auto& sequence = Named("Box").Require<AnimationSequence>();
  // Neither player has been started by the test, and resetting a player must leave the animations
  // it lists at rest as well.
  sequence.StopAndReset();
  Named("Box").Require<AnimationRandomPlay>().StopAndReset();
  StepFrames(2);
  EXPECT_FALSE(Named("Box").Require<AnimationPosition>().IsPlaying());
  EXPECT_EQ(At().x, 0) << "players of other animations start none while stopped";

  sequence.Play();
  // The first move takes x to 100 within a second, so half a second gives 50. After 1.5 seconds
  // the second move is halfway, with y at 50, and after 2.1 both are over. The wider tolerances
  // allow for time advancing in whole frames.
  Step(0.5);
  EXPECT_NEAR(At().x, 50, 3);
  Step(1.0);
  EXPECT_NEAR(At().x, 100, 0.1);
  EXPECT_NEAR(At().y, 50, 4);
  Step(0.6);
  EXPECT_FALSE(sequence.IsPlaying());
  EXPECT_NEAR(At().y, 100, 0.1);
}

TEST_F(PageAnimations, AButtonWaitsForTheLongestOfItsAnimations) {
  Object& key = Named("Key");
  Named("Key").Require<ButtonDisabler>().OnClick();
  // The click starts a sequence of 1 + 1 seconds and a scale of length 2. The scale's delay of 0.5
  // is not counted, or the wait would be 2.5.
  EXPECT_NEAR(key.Require<ButtonDisabler>().disableTime, 2, 1e-4);
  EXPECT_FALSE(key.Require<Button>().interactable);
  Step(1.9);
  EXPECT_FALSE(key.Require<Button>().interactable);
  Step(0.2);
  EXPECT_TRUE(key.Require<Button>().interactable);

  key.Require<ButtonDisabler>().OnClick();
  // ResetButton ends the wait at once, with no time stepped since the click.
  key.Require<ButtonDisabler>().ResetButton();
  EXPECT_TRUE(key.Require<Button>().interactable);
}

TEST_F(PageAnimations, AStartDelayHoldsTheStartPose) {
  auto& scale = Named("Box").Require<AnimationScale>();
  scale.Play();
  EXPECT_EQ(Named("Box").LocalScale().x, 1);
  // The delay is 0.5 seconds, so at 0.4 the scale has not moved. Delay and length end at 2.5, and
  // the next step reaches 2.6.
  Step(0.4);
  EXPECT_EQ(Named("Box").LocalScale().x, 1);
  Step(2.2);
  EXPECT_FALSE(scale.IsPlaying());
  EXPECT_NEAR(Named("Box").LocalScale().x, 2, 1e-4);
  scale.StopAndReset();
  EXPECT_NEAR(Named("Box").LocalScale().x, 1, 1e-4);
}

}  // namespace
}  // namespace tesslo
