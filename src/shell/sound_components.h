/// Small components that give a scene its sounds without any code.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace tesslo {

/// Gives the button or toggle on its object a sound of its own, in place of the usual click.
class PlayButtonSound : public Component {
 public:
  std::shared_ptr<AudioClip> audioClip;
  float volume = 1;

  TESSLO_DESCRIBE(PlayButtonSound, (Component), audioClip, volume)

 private:
  void OnCreate() override;
};

/// Plays a sound when its object starts.
class SelfPlaySound : public Component {
 public:
  /// The whole resource path.
  std::string path;
  bool oneShot = false;
  bool loop = false;
  int index = 0;
  float startDelayTime = 0;

  TESSLO_DESCRIBE(SelfPlaySound, (Component), path, oneShot, loop, index, startDelayTime)

 private:
  void OnStart() override;
  void Play();
};

/// Stops a source each time its object is enabled, or each time it is disabled.
class SelfStopSound : public Component {
 public:
  enum class ActionType { Enable, Disable };
  TESSLO_DESCRIBE_NESTED_ENUM(ActionType, Enable, Disable)

  ActionType actionType = ActionType::Enable;
  int index = 0;

  TESSLO_DESCRIBE(SelfStopSound, (Component), actionType, index)

 private:
  void OnEnable() override { StopOn(ActionType::Enable); }
  void OnDisable() override { StopOn(ActionType::Disable); }
  void StopOn(ActionType happened) const;
};

/// Switches its object off again a while after each time it is switched on.
class SelfDeactivator : public Component {
 public:
  float delayTime = 0;

  TESSLO_DESCRIBE(SelfDeactivator, (Component), delayTime)

 private:
  void OnEnable() override;
};

}  // namespace tesslo
