/*
 * Starts voices for a source's clip and one-shots, and passes gain and looping on to them as they
 * play. Whatever starts a sound puts the source on one shared list, which SendAll walks; a source
 * leaves the list when its Send finds no voice left or when the source itself is gone.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"

namespace tesslo {
namespace {

std::vector<Ref<AudioSource>> sounding;

}  // namespace

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::Play() {
  // Goes first, so a Play that is then refused still ends what played before.
  voice_.reset();
  if (!clip || !CanPlay()) return;
  voice_.emplace(clip->AsSound());
  voice_->SetLoops(loop);
  Announce(*clip);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot || !CanPlay()) return;
  oneShots_.emplace_back(oneShot->AsSound(), volumeScale);
  Announce(*oneShot);
}

void AudioSource::Announce(const AudioClip& started) {
  // Listed once at most, or SendAll would send the same voices twice.
  if (std::ranges::count(sounding, this, &Ref<AudioSource>::Get) == 0) sounding.emplace_back(this);
  Audio::ClipStarted().Invoke(started);
}

void AudioSource::Stop() {
  voice_.reset();
  oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
  return (voice_ && !voice_->IsOver()) ||
         std::ranges::any_of(oneShots_, [](const OneShot& shot) { return !shot.voice.IsOver(); });
}

float AudioSource::Time() const {
  return voice_ && !voice_->IsOver() ? static_cast<float>(voice_->Position()) : 0;
}

bool AudioSource::Send() {
  if (voice_) {
    voice_->SetLoops(loop);
    // Sent before the check for its end, so a sound shorter than the frame that started it is
    // still handed on.
    voice_->Send(Gain());
    if (voice_->IsOver()) voice_.reset();
  }
  for (OneShot& shot : oneShots_) shot.voice.Send(Gain() * shot.scale);
  oneShots_.remove_if([](const OneShot& shot) { return shot.voice.IsOver(); });
  return voice_ || !oneShots_.empty();
}

void AudioSource::SendAll() {
  std::erase_if(sounding, [](const Ref<AudioSource>& one) { return !one || !one->Send(); });
}

}  // namespace tesslo
