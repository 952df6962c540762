/// The ten sound channels that narration and page sounds share, laid over the first ten sources of
/// the sound manager. One lives in the book scene; its table is the process's and starts free
/// with each scene.
#pragma once

#include "books/book_channels.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace tesslo {

class BookSoundManager : public Component {
 public:
  using Channel = BookChannels::Hold;

  static inline Ref<BookSoundManager> instance;

  /// Every channel free, and every sound of the sound manager stopped.
  static void Initialize();
  static Channel GetChannel();
  /// `fadeTime` is kept for callers; sounds start at full volume. Without a clip nothing plays
  /// and the channel answered holds nothing.
  static Channel PlayClip(const std::shared_ptr<AudioClip>& clip, float fadeTime = 0);
  /// Only a channel that `channel` still holds is stopped.
  static void StopSound(Channel channel);
  /// Every source of the sound manager, and every channel free.
  static void StopSoundAll();
  /// After `delay`, fades the channel out over `duration` and then stops it.
  static Task FadeOut(float delay, Channel channel, float duration);

  static bool IsFree(int channel) { return channels.IsFree(channel); }

  TESSLO_DESCRIBE(BookSoundManager, (Component))

 private:
  void OnCreate() override { instance = this; }
  void OnStart() override { Initialize(); }

  static inline BookChannels channels;
};

/// Fades one source in at its start and out before its clip ends, then destroys `obj`.
class BookSoundFade : public Component {
 public:
  void SetFade(AudioSource* source, int typeId, Object* obj, float fadeTime);
  /// Destroys `obj` when `id` shares a bit with its type.
  void StopSound(int id);

  bool start = false;
  float fadeTime = 0;
  float timer = 0;
  float clipTime = 0;
  Ref<AudioSource> source;
  Ref<Object> obj;
  int type = 0;

  TESSLO_DESCRIBE(BookSoundFade, (Component), fadeTime, type)

 private:
  void OnUpdate() override;
};

}  // namespace tesslo
