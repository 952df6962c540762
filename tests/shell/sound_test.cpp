/*
 * Checks the sound layer: numbered sources in SoundManager, the shortcuts built on it, background
 * music, and components that play or stop a sound by themselves. All clips are the same tone of
 * one second, so the steps in time are chosen around that length. The clips that start are noted
 * in heard and the completions that run in notes. Completions wait for the end of a sound only
 * while an AppManager exists, which is why the fixture makes one.
 */
#include "engine/audio/audio.h"
#include "engine/input/input_feed.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/sound_manager.h"
#include "shell/util/sound_shortcuts.h"
#include "tests/shell/shell_test.h"
#include "tests/support/media.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

// The fixture holds the loaded clip and both records, and registers itself as the owner of the
// listener for started clips.
class Sounds : public ShellTest, public Referable {
 protected:
  Sounds() {
    const std::string second = Tone(1, "wav");
    for (const char* path : {"Sounds/a", "Sounds/b", "Sounds/common_click"}) {
      AddAsset(path, AudioClip::kAssetType, second);
    }
    clip = SoundPath("a").Load();
    Audio::ClipStarted().Add(this, [this](const AudioClip& one) { heard.push_back(one.name); });
    Object::Create("App").Add<AppManager>();
  }

  Action Note(const char* word) {
    return [this, word] { notes.push_back(word); };
  }

  std::shared_ptr<AudioClip> clip;
  std::vector<std::string> heard;
  std::vector<std::string> notes;
};

TEST_F(Sounds, OnlyAShortcutWithACompletionCancelsThePendingOne) {
  SoundManager::Play(clip);
  const Completion<> awaited = PlayOneShotSoundToEnd("a", 3);
  // Its completion is dropped by the next shortcut that brings one.
  PlaySound("a", false, 1, Note("cancelled"));
  EXPECT_FALSE(SoundManager::IsPlaying(0));
  PlayOneShotSound({"Sounds", "b"}, 1, Note("kept"));
  // Without a completion this sound leaves "kept" waiting.
  PlaySound("a", false, 2);
  // A missing asset logs an error and runs its completion without waiting for a clip's length. It
  // does not cancel "kept". A null clip, as on the next line, does not run its completion.
  PlaySound("missing", false, 0, Note("missing"));
  PlaySound(std::shared_ptr<AudioClip>(), false, 0, Note("never"));
  // The tone lasts 1 s: at 0.9 s the real sounds are still pending, and at 1.1 s both the
  // completion and the awaited result are done.
  Step(0.9);
  EXPECT_THAT(notes, ElementsAre("missing"));
  EXPECT_FALSE(awaited.IsDone());
  Step(0.2);
  EXPECT_THAT(notes, ElementsAre("missing", "kept"));
  EXPECT_TRUE(awaited.IsDone());
  EXPECT_THAT(TakeErrors(), ElementsAre("not load Resources : Sounds/missing"));
}

TEST_F(Sounds, StoppingAnySourceCancelsTheFade) {
  SoundManager::Play(clip, true, 1, 1);
  // Source 1 is to fade to 0 within a second, so half a second later it stands near 0.5.
  SoundManager::StartFade(1, 1, 0, Note("cancelled"));
  Step(0.5);
  // Source 3 has nothing to do with the fade, yet stopping it ends the fade. The volume stays near
  // 0.5 and the completion is dropped.
  SoundManager::Stop(3);
  Step(1);
  EXPECT_NEAR(SoundManager::FindAudioSource(1)->volume, 0.5, 0.03);
  // With a duration of 0 the target volume is reached and the completion run within the next
  // frames.
  SoundManager::StartFade(1, 0, 0.2f, Note("done"));
  StepFrames();
  EXPECT_EQ(SoundManager::FindAudioSource(1)->volume, 0.2f);
  EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(Sounds, IndicesAreReusedInTheOrderOfFirstUse) {
  for (const int index : {5, 0, 1}) SoundManager::Play(clip, true, 1, index);
  // Sources 5, 0 and 1 are busy, so a number not used before is given.
  EXPECT_EQ(SoundManager::FindIndex(), 2);
  SoundManager::AllStop();
  // Now all are idle, and 5 comes first because it was used first, not because of its value.
  EXPECT_EQ(SoundManager::FindIndex(), 5);

  // With the manager gone there is nothing to wait with, so the completion runs inside Play.
  AppManager::instance->Owner().Destroy();
  SoundManager::Play(clip, false, 1, 0, Note("at once"));
  EXPECT_THAT(notes, ElementsAre("at once"));
}

TEST_F(Sounds, MusicStartsAgainOnlyAfterItWasStopped) {
  GlobalStateData::bgmClip = clip;
  GlobalStateData::PlayBGM();
  // This is longer than the clip, yet the music still counts as playing and is not started a
  // second time.
  Step(1.5);
  GlobalStateData::PlayBGM();
  EXPECT_EQ(heard.size(), 1u);
  SoundManager::Stop(-1);
  GlobalStateData::PlayBGM();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Sounds, AButtonClicksUnlessItHasASoundOfItsOwn) {
  ShowScene(R"(
    - name: Page
      Canvas: {}
      children:
        - {name: Plain, size: 100, position: [-100, 0], Image: {}, Button: {}}
        - {name: Own, size: 100, position: [100, 0], Image: {}, Toggle: {},
           PlayButtonSound: {audioClip: Sounds/b}})");
  const auto tap = [this](float x) {
    // The page's middle is at 640, so the buttons placed at -100 and 100 are hit at 540 and 740.
    InputFeed::MouseMove({x, 360});
    InputFeed::MouseDown();
    InputFeed::MouseUp();
    StepFrames(3);
  };
  tap(540);
  // The common click does not occupy source 0.
  EXPECT_FALSE(SoundManager::IsPlaying(0));
  tap(740);
  // The second tap switches the toggle back, and its sound plays for that too.
  tap(740);
  EXPECT_THAT(heard, ElementsAre("common_click", "b", "b"));
}

TEST_F(Sounds, AnObjectCanPlayStopAndSwitchItselfOff) {
  ShowScene(R"(
    - name: Bee
      SelfPlaySound: {path: Sounds/b, loop: true, index: 2, startDelayTime: 0.5}
      SelfStopSound: {actionType: Disable, index: 2}
      SelfDeactivator: {delayTime: 2})");
  // The checks fall at 0.4 s, 1.8 s and 2.2 s. The sound starts at 0.5 s and would end at 1.5 s
  // without the loop. At 2 s the object switches itself off, which stops source 2.
  for (const auto& [seconds, isPlaying] : {std::pair{0.4, false}, {1.4, true}, {0.4, false}}) {
    Step(seconds);
    EXPECT_EQ(SoundManager::IsPlaying(2), isPlaying);
  }
}

}  // namespace
}  // namespace tesslo
