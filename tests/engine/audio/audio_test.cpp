/*
 * Sound is played on a stepped clock without an audio device, and the recorded mix is measured by
 * its peak. The fixture makes clips from generated tones and one source to play them. Tests that
 * measure loudness must start recording before they ask for a level.
 */
#include "engine/audio/audio.h"

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "tests/support/engine_test.h"
#include "tests/support/media.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AudioTest : public EngineTest {
 protected:
  std::shared_ptr<AudioClip> Clip(const std::string& name, std::string bytes) {
    // The result is null if the sound cannot be read, which the test of damaged sounds relies on.
    AddAsset(name, AudioClip::kAssetType, std::move(bytes));
    return Assets::Load<AudioClip>(name);
  }

  /// The level after changes have settled, as a multiple of the tone's own.
  float Level() {
    // The first peak is thrown away because it may still hold sound from before the change; only
    // the second step is measured.
    Step(0.1);
    TakePeak();
    Step(0.1);
    return TakePeak() / kTonePeak;
  }

  AudioSource& source = Object::Create("Speaker").Add<AudioSource>();
};

TEST_F(AudioTest, ClipsKnowTheirLengthAndEndByTheClockWithoutADevice) {
  std::vector<std::string> started;
  Audio::ClipStarted().Add(&source, [&](const AudioClip& clip) { started.push_back(clip.name); });
  for (const std::string format : {"wav", "ogg"}) {
    source.clip = Clip(format, Tone(0.5, format));
    EXPECT_NEAR(source.clip->Length(), 0.5, 0.001);
    source.Play();
    // 0.45 seconds lies just inside the 0.5 second clip, and the next step to 0.55 just past it.
    Step(0.45);
    EXPECT_TRUE(source.IsPlaying());
    Step(0.1);
    EXPECT_FALSE(source.IsPlaying());
  }
  EXPECT_THAT(started, ElementsAre("wav", "ogg"));
}

TEST_F(AudioTest, TheMixFollowsVolumeMuteAndLoop) {
  source.clip = Clip("Tone", Tone(0.5, "ogg"));
  source.loop = true;
  source.Play();
  // This is longer than the clip, so only looping can keep it playing.
  Step(0.7);
  Audio::StartRecording();
  // A volume of 3 must come out three times as loud, so the mix may not clamp it at 1.
  for (const float volume : {1.0f, 0.5f, 3.0f}) {
    source.volume = volume;
    EXPECT_NEAR(Level(), volume, 0.15 * volume);
  }
  source.mute = true;
  EXPECT_NEAR(Level(), 0, 0.01);
  source.mute = false;
  source.loop = false;
  EXPECT_TRUE(source.IsPlaying());
  // Ending the loop lets the current pass play out, which takes at most half a second.
  Step(1);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_NEAR(Level(), 0, 0.01);
}

TEST_F(AudioTest, OneShotsCountAsPlayingAndStopWithTheirSource) {
  const auto tone = Clip("Tone", Tone(2, "wav"));
  Audio::StartRecording();
  const std::vector<Action> stops{[&] { source.Stop(); }, [&] { source.Owner().SetActive(false); }};
  for (const Action& stop : stops) {
    source.PlayOneShot(tone, 0.5f);
    source.PlayOneShot(tone, 1.5f);
    // Both shots start together and add up: 0.5 + 1.5 = 2.
    EXPECT_NEAR(Level(), 2, 0.1);
    EXPECT_TRUE(source.IsPlaying());
    stop();
    EXPECT_FALSE(source.IsPlaying());
    // The tone lasts 2 seconds and little of it has passed, so the silence comes from the stop and
    // not from its end.
    EXPECT_NEAR(Level(), 0, 0.01);
  }
}

TEST_F(AudioTest, DamagedSoundsAreLoggedByName) {
  const std::string ogg = Tone(1, "ogg");
  // The cases are bytes of no known format, an ogg missing its last 9 bytes, one cut within its
  // first 30, and a wav cut to 20.
  for (const std::string& bytes : {std::string("noise"), ogg.substr(0, ogg.size() - 9),
                                   ogg.substr(0, 30), Tone(1, "wav").substr(0, 20)}) {
    EXPECT_EQ(Clip("Broken", bytes), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Broken")));
  }

  // Some damage shows only when decoding begins.
  Audio::StartRecording();
  // The exception must end as a log line with the clip's name and not escape from the step.
  Voice voice({"Scratched", 1, []() -> std::unique_ptr<SoundStream> { throw std::exception(); }});
  voice.Send(1);
  Step(0.1);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Scratched")));
}

}  // namespace
}  // namespace tesslo
