/*
 * Pairs each sound with a hold on a channel, so that stopping by an outdated hold leaves a newer
 * sound alone. Starting and clearing go through the sound manager and the channel table together.
 * The fade component works apart from these channels, on one audio source.
 */
#include "books/book_sound_manager.h"

#include "engine/core/clock.h"
#include "shell/sound_manager.h"

namespace tesslo {

void BookSoundManager::Initialize() {
  SoundManager::AllStop();
  channels.ReleaseAll();
}

BookSoundManager::Channel BookSoundManager::GetChannel() { return channels.Take(); }

BookSoundManager::Channel BookSoundManager::PlayClip(const std::shared_ptr<AudioClip>& clip,
                                                     float /*fadeTime*/) {
  // Tested before a channel is taken, so a missing clip uses none up.
  if (!clip) return {};
  const Channel channel = GetChannel();
  SoundManager::Play(clip, false, SoundManager::Volume(), channel.channel);
  return channel;
}

void BookSoundManager::StopSound(Channel channel) {
  if (channels.Release(channel)) SoundManager::Stop(channel.channel);
}

void BookSoundManager::StopSoundAll() {
  SoundManager::AllStop();
  channels.ReleaseAll();
}

Task BookSoundManager::FadeOut(float delay, Channel channel, float duration) {
  co_await Seconds(delay);
  // The hold is captured by value, because the callback can run after this coroutine has finished.
  SoundManager::StartFade(channel.channel, duration, 0, [channel] { StopSound(channel); });
  co_await NextFrame();
}

void BookSoundFade::SetFade(AudioSource* fadedSource, int typeId, Object* toDestroy,
                            float seconds) {
  source = fadedSource;
  type = typeId;
  obj = toDestroy;
  fadeTime = seconds;
  start = true;
  timer = 0;
  if (!source) return;
  source->volume = 0;
  // Without a clip the length is 0, so the first update that advances the timer ends the fade and
  // destroys the object.
  clipTime = source->clip ? source->clip->Length() : 0;
}

void BookSoundFade::StopSound(int id) {
  if ((id & type) != 0 && obj) obj->Destroy();
}

void BookSoundFade::OnUpdate() {
  if (!start || !source) return;
  timer += Clock::Delta();
  if (timer > clipTime) {
    source->volume = 0;
    start = false;
    if (obj) obj->Destroy();
    return;
  }
  // With a clip of 10 seconds and a fade of 2, the volume is 0.5 at second 1, full from 2 to 8,
  // and 0.5 again at second 9. A fade time of 0 keeps full volume to the end.
  const bool fades = fadeTime > 0;
  if (fades && timer < fadeTime) {
    source->volume = timer / fadeTime;
  } else if (fades && timer > clipTime - fadeTime) {
    source->volume = 1 - (timer - (clipTime - fadeTime)) / fadeTime;
  } else {
    source->volume = 1;
  }
}

}  // namespace tesslo
