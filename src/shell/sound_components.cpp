/*
 * Turns component settings into calls on the sound manager and timed switches. The clip and source
 * index say what sounds and where, and the create, start, enable and disable hooks say when.
 */
#include "shell/sound_components.h"

#include "content/bundles/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "shell/debug.h"
#include "shell/sound_manager.h"
#include "shell/util/engine_extension.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo {

void PlayButtonSound::OnCreate() {
  // Without a clip nothing is added, and the manager's click keeps sounding, as it gives way only
  // to a component with a clip.
  if (!audioClip) return;
  const auto play = [this](auto&&...) { SoundManager::PlayOneShot(audioClip, volume); };
  if (auto* button = Owner().Get<Button>()) button->onClick.Add(this, play);
  if (auto* toggle = Owner().Get<Toggle>()) toggle->onValueChanged.Add(this, play);
}

void SelfPlaySound::OnStart() {
  WaitForSeconds(*this, startDelayTime, [this] { Play(); });
}

void SelfPlaySound::Play() {
  if (path.empty()) return;
  const auto clip = Resources::Load<AudioClip>(path);
  if (!clip) return Debug::LogError("not found AudioClip : {}", path);
  // A one-shot leaves `loop` unused.
  oneShot ? PlayOneShotSound(clip, index) : PlaySound(clip, loop, index);
}

void SelfStopSound::StopOn(ActionType happened) const {
  if (happened == actionType) SoundManager::Stop(index);
}

void SelfDeactivator::OnEnable() {
  StartTask([this]() -> Task {
    co_await Seconds(delayTime);
    Owner().SetActive(false);
  });
}

}  // namespace tesslo
