/// Plays all of the app's sound, on sources that callers choose by index; a source is made when its
/// index is first used. It lives on the app manager's object. Without one nothing plays, and the
/// completions of Play and PlayOneShot run at once.
#pragma once

#include "engine/audio/audio_source.h"

namespace tesslo {

class Selectable;

class SoundManager : public Component {
 public:
  /// Voices and button sounds. The games' effects take 1, 2 and 3.
  static constexpr int kVoiceSource = 0;
  static constexpr int kMusicSource = -1;

  static bool IsReady();

  /// `onComplete` runs after the clip's length, even if the source loops or is stopped meanwhile.
  static void Play(const std::shared_ptr<AudioClip>& clip, bool loop = false, float volume = 1,
                   int sourceIdx = kVoiceSource, Action onComplete = {});
  /// Over whatever the source is playing.
  static void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1,
                          int sourceIdx = kVoiceSource, Action onComplete = {});
  /// Both also cancel the fade, whichever source it is on, and restore the manager's volume.
  static void Stop(int sourceIdx);
  static void AllStop();

  /// There is one fade at a time. One that is cancelled, or has no source, never completes.
  static void StartFade(int sourceIdx, float duration, float volume, Action onComplete = {});
  static void StopFade();

  /// The setters reach only the sources that exist.
  static float Volume();
  static void SetVolume(float volume);
  static bool Mute();
  static void SetMute(bool mute);

  /// In the order of first use.
  static std::vector<AudioSource*> AudioSources();
  static AudioSource* FindAudioSource(int index);
  static bool IsPlaying(int index);
  /// The first idle source's index, or else the smallest unused one; 0 when there is neither.
  static int FindIndex();

  TESSLO_DESCRIBE(SoundManager, (Component))

 private:
  struct Source {
    int index;
    Ref<AudioSource> source;
  };

  void OnCreate() override;
  AudioSource& AddSource();
  AudioSource& SourceAt(int index);
  int NewIndex() const;
  void Silence(AudioSource& source) const;
  void Click(const Ref<Selectable>& pressed);

  std::vector<Source> sources_;
  /// Has no index, so that a click neither counts as a voice nor is cut off by one.
  Ref<AudioSource> clickSource_;
  TaskHandle fade_;
  float volume_ = 1;
  bool mute_ = false;
};

}  // namespace tesslo
