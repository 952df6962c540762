/// Plays one clip, and any number of one-shots over it. Sounds run by real time, whatever the
/// clock's scale, and stop when the source is disabled.
#pragma once

#include <list>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice.h"
#include "engine/scene/component.h"

namespace tesslo {

class AudioSource : public Component {
 public:
  /// Plays `clip` from its start, in place of what Play started before. One-shots go on.
  void Play();
  /// Plays a clip once at `volumeScale` times the source's volume. None plays nothing.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  /// Stops the one-shots too.
  void Stop();
  /// Also true while only a one-shot plays.
  bool IsPlaying() const;
  /// Seconds into `clip`; 0 when it does not play.
  float Time() const;
  /// The volume, or 0 when muted.
  float Gain() const { return mute ? 0 : volume; }

  /// Hands the state of every sounding source to the mixer. Audio::Update calls this.
  static void SendAll();

  std::shared_ptr<AudioClip> clip;
  /// May be above 1.
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnEnable = true;

  TESSLO_DESCRIBE(AudioSource, (Component), clip, volume, loop, mute, playOnEnable, Play, Stop)

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

 private:
  struct OneShot {
    OneShot(Sound sound, float volumeScale) : voice(std::move(sound)), scale(volumeScale) {}
    Voice voice;
    float scale;
  };

  bool CanPlay() const { return IsEnabled() && Owner().IsActiveInTree(); }
  void Announce(const AudioClip& started);
  /// False once nothing is left to send.
  bool Send();

  std::optional<Voice> voice_;
  std::list<OneShot> oneShots_;
};

/// Marks the object that hears a scene. Sounds have no place in space, so they are heard alike
/// wherever it is.
class AudioListener : public Component {
 public:
  TESSLO_DESCRIBE(AudioListener, (Component))
};

}  // namespace tesslo
