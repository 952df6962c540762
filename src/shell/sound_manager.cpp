/*
 * Routes sound through one component that the static methods reach by `instance`, set in OnCreate.
 * Indexed sources live in `sources_`, are looked up by index and are added on first play, while
 * presses of selectables sound on a separate source. Volume, mute and the single fade are held by
 * the manager. Before OnCreate the lookups give null or an empty list, which is what lets the
 * other methods skip their work.
 */
#include "shell/sound_manager.h"

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/ui/selectable.h"
#include "shell/sound_components.h"
#include "shell/util/engine_extension.h"

namespace tesslo {
namespace {

// Bounds only the search for an unused index; SourceAt also takes indexes outside it, such as -1
// for music.
constexpr int kMaxIndex = 100;
constexpr const char* kClickSound = "Sounds/common_click";
/// What a fade of no length has passed after its first frame.
constexpr float kPastTheEnd = 2;

Ref<SoundManager> instance;

Task Fade(Ref<AudioSource> source, float duration, float volume, Action onComplete) {
  // Read when the fade begins, so a fade that replaces another goes on from the volume reached so
  // far.
  const float start = source->volume;
  // The share of the fade that has passed. The frame that reaches the end still shows its volume
  // before the fade completes, so a fade of no length completes on the frame after it began.
  float passed = 0;
  // With a duration of 1 and frames of 0.4 seconds, `passed` goes 0.4, 0.8, 1.2, and the fade
  // completes on the frame after the third step.
  while (passed <= 1) {
    passed += duration > 0 ? Clock::Delta() / duration : kPastTheEnd;
    source->volume = Lerp(start, volume, passed);
    co_await NextFrame();
  }
  // The last step rarely lands on exactly 1, so the target is set outright before the completion
  // runs.
  source->volume = volume;
  CallIfSet(onComplete);
}

}  // namespace

void SoundManager::OnCreate() {
  instance = this;
  // Sources already on the object get the indexes 0, 1, 2 in component order. This must come
  // before the click source is added, or that one would be given an index too.
  for (const auto& component : Owner().Components()) {
    if (auto* source = dynamic_cast<AudioSource*>(component.get())) {
      source->playOnEnable = false;
      sources_.push_back({static_cast<int>(sources_.size()), source});
    }
  }
  clickSource_ = AddSource();
  Selectable::OnAnyPressed().Add(this, &SoundManager::Click);
}

AudioSource& SoundManager::AddSource() {
  return Owner().Add<AudioSource>([](AudioSource& source) { source.playOnEnable = false; });
}

AudioSource& SoundManager::SourceAt(int index) {
  if (AudioSource* source = FindAudioSource(index)) return *source;
  return *sources_.emplace_back(index, AddSource()).source;
}

void SoundManager::Click(const Ref<Selectable>& pressed) {
  const auto* own = pressed ? pressed->Owner().Get<PlayButtonSound>() : nullptr;
  // The click source is not in `sources_`, so SetMute and SetVolume do not reach it; mute and
  // volume are applied here instead.
  if (mute_ || (own && own->audioClip)) return;
  clickSource_->PlayOneShot(Assets::Load<AudioClip>(kClickSound), volume_);
}

bool SoundManager::IsReady() { return instance != nullptr; }

void SoundManager::Play(const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                        int sourceIdx, Action onComplete) {
  if (!instance || !clip) return CallIfSet(onComplete);
  AudioSource& source = instance->SourceAt(sourceIdx);
  source.Stop();
  source.clip = clip;
  source.loop = loop;
  source.volume = volume;
  source.Play();
  // The wait belongs to the manager and not to the source, so playing another clip on the same
  // source does not cancel the earlier completion.
  WaitForSeconds(*instance, clip->Length(), std::move(onComplete));
}

void SoundManager::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume, int sourceIdx,
                               Action onComplete) {
  if (!instance || !clip) return CallIfSet(onComplete);
  instance->SourceAt(sourceIdx).PlayOneShot(clip, volume);
  WaitForSeconds(*instance, clip->Length(), std::move(onComplete));
}

void SoundManager::Silence(AudioSource& source) const {
  // Undoes what a fade left behind: after a fade to 0, a later PlayOneShot would otherwise start
  // on a source at 0, as it sets no source volume itself.
  source.volume = volume_;
  source.Stop();
}

void SoundManager::Stop(int sourceIdx) {
  // Comes first, since a fade still running would write its own volume over the restored one on
  // its next frame.
  StopFade();
  if (AudioSource* source = FindAudioSource(sourceIdx)) instance->Silence(*source);
}

void SoundManager::AllStop() {
  StopFade();
  for (AudioSource* source : AudioSources()) instance->Silence(*source);
}

void SoundManager::StartFade(int sourceIdx, float duration, float volume, Action onComplete) {
  // Done before the lookup, so an index without a source still ends the fade in progress.
  StopFade();
  if (AudioSource* source = FindAudioSource(sourceIdx)) {
    instance->fade_ = instance->StartTask(Fade(source, duration, volume, std::move(onComplete)));
  }
}

void SoundManager::StopFade() {
  if (instance) instance->fade_.Stop();
}

float SoundManager::Volume() { return instance ? instance->volume_ : 1; }

void SoundManager::SetVolume(float volume) {
  if (instance) instance->volume_ = volume;
  for (AudioSource* source : AudioSources()) source->volume = volume;
}

bool SoundManager::Mute() { return instance && instance->mute_; }

void SoundManager::SetMute(bool mute) {
  if (instance) instance->mute_ = mute;
  for (AudioSource* source : AudioSources()) source->mute = mute;
}

std::vector<AudioSource*> SoundManager::AudioSources() {
  std::vector<AudioSource*> sources;
  if (!instance) return sources;
  for (const Source& entry : instance->sources_) {
    if (entry.source) sources.push_back(entry.source);
  }
  return sources;
}

AudioSource* SoundManager::FindAudioSource(int index) {
  if (!instance) return nullptr;
  // The index is a key and not a position: sources made in the order 3, -1 sit at positions 0 and
  // 1.
  const auto entry = std::ranges::find(instance->sources_, index, &Source::index);
  return entry == instance->sources_.end() ? nullptr : entry->source.Get();
}

bool SoundManager::IsPlaying(int index) {
  const AudioSource* source = FindAudioSource(index);
  return source && source->IsPlaying();
}

int SoundManager::FindIndex() {
  if (!instance) return 0;
  for (const Source& entry : instance->sources_) {
    if (!entry.source->IsPlaying()) return entry.index;
  }
  // With 0, 1 and -1 all playing this gives 2. No source is made yet, so asking again before
  // playing on it gives 2 again.
  return instance->NewIndex();
}

int SoundManager::NewIndex() const {
  for (int index = 0; index < kMaxIndex; ++index) {
    if (!FindAudioSource(index)) return index;
  }
  return 0;
}

}  // namespace tesslo
