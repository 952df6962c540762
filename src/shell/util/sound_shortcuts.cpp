#include "shell/util/sound_shortcuts.h"

#include "content/bundles/resources.h"
#include "shell/app_manager.h"
#include "shell/debug.h"
#include "shell/sound_manager.h"

namespace tesslo {

std::shared_ptr<AudioClip> SoundPath::Load() const {
  if (audioPath.empty()) {
    Debug::LogWarning("audioPath is Null Or Empty");
    return nullptr;
  }
  const std::string path = fmt::format("{}/{}", bundleName, audioPath);
  auto clip = Resources::Load<AudioClip>(path);
  if (!clip) Debug::LogError("not load Resources : {}", path);
  return clip;
}

inline namespace EngineExtension {
namespace {

void CompleteAfter(const AudioClip& clip, Action onComplete) {
  if (!onComplete) return;
  if (!AppManager::instance) return onComplete();
  AppManager::instance->StartDelayAction(clip.Length(), std::move(onComplete));
}

}  // namespace

void PlaySound(const SoundPath& path, bool loop, int index, Action onComplete) {
  const auto clip = path.Load();
  clip ? PlaySound(clip, loop, index, std::move(onComplete)) : CallIfSet(onComplete);
}

void PlaySound(const std::shared_ptr<AudioClip>& clip, bool loop, int index, Action onComplete) {
  if (!clip) return;
  SoundManager::Stop(SoundManager::kVoiceSource);
  SoundManager::Play(clip, loop, 1, index);
  CompleteAfter(*clip, std::move(onComplete));
}

void PlayOneShotSound(const SoundPath& path, int index, Action onComplete) {
  const auto clip = path.Load();
  clip ? PlayOneShotSound(clip, index, std::move(onComplete)) : CallIfSet(onComplete);
}

void PlayOneShotSound(const std::shared_ptr<AudioClip>& clip, int index, Action onComplete) {
  if (!clip) return;
  SoundManager::PlayOneShot(clip, 1, index);
  CompleteAfter(*clip, std::move(onComplete));
}

Completion<> PlaySoundToEnd(const SoundPath& path, int index) {
  return PlaySoundToEnd(path.Load(), index);
}

Completion<> PlaySoundToEnd(const std::shared_ptr<AudioClip>& clip, int index) {
  const Completion<> ended;
  if (clip) SoundManager::Stop(SoundManager::kVoiceSource);
  SoundManager::Play(clip, false, 1, index, ended);
  return ended;
}

Completion<> PlayOneShotSoundToEnd(const SoundPath& path, int index) {
  return PlayOneShotSoundToEnd(path.Load(), index);
}

Completion<> PlayOneShotSoundToEnd(const std::shared_ptr<AudioClip>& clip, int index) {
  const Completion<> ended;
  SoundManager::PlayOneShot(clip, 1, index, ended);
  return ended;
}

}  // namespace EngineExtension
}  // namespace tesslo
