/// Load a clip and play it in one call.
///
///     PlayOneShotSound("pop", 1);                       // Sounds/pop on source 1
///     PlaySound({bundleName, "intro"}, false, 0, next);
///     co_await PlaySoundToEnd("well_done");
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/task.h"

namespace tesslo {

/// A clip under "Sounds", or under the bundle or folder that is named first.
struct SoundPath {
  SoundPath(const char* path) : audioPath(path) {}
  SoundPath(std::string path) : audioPath(std::move(path)) {}
  SoundPath(std::string bundle, std::string path)
      : bundleName(std::move(bundle)), audioPath(std::move(path)) {}

  /// None, and a line in the log, when the path is empty or leads to no clip.
  std::shared_ptr<AudioClip> Load() const;

  std::string bundleName = "Sounds";
  std::string audioPath;
};

inline namespace EngineExtension {

// `onComplete` becomes the app manager's one delayed action, so the next call that has one cancels
// it. A path without a clip completes at once; a clip that is none does nothing at all.

/// Stops source 0 first, whatever `index` is.
void PlaySound(const SoundPath& path, bool loop = false, int index = 0, Action onComplete = {});
void PlaySound(const std::shared_ptr<AudioClip>& clip, bool loop = false, int index = 0,
               Action onComplete = {});
/// Over whatever is playing.
void PlayOneShotSound(const SoundPath& path, int index = 0, Action onComplete = {});
void PlayOneShotSound(const std::shared_ptr<AudioClip>& clip, int index = 0,
                      Action onComplete = {});

// The same for tasks. These leave the delayed action alone, so no other sound can keep a task
// waiting for ever: they are done after the clip's length, or at once without a clip.

Completion<> PlaySoundToEnd(const SoundPath& path, int index = 0);
Completion<> PlaySoundToEnd(const std::shared_ptr<AudioClip>& clip, int index = 0);
Completion<> PlayOneShotSoundToEnd(const SoundPath& path, int index = 0);
Completion<> PlayOneShotSoundToEnd(const std::shared_ptr<AudioClip>& clip, int index = 0);

}  // namespace EngineExtension
}  // namespace tesslo
