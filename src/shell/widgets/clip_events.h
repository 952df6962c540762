/// Events placed on an animator's clips from the scene: at given frames, a component of the scene
/// switches named objects or plays a sound.
#pragma once

#include "engine/anim/animator.h"

namespace tesslo {
namespace Common::Animation {

/// What a placed event does, given the transform of the controller that placed it.
class CommonAnimationClipEvent : public Component {
 public:
  virtual void Execute(Object& /*transform*/) {}

  TESSLO_DESCRIBE(CommonAnimationClipEvent, (Component))
};

/// Switches the first objects of these names below the controller on or off.
class ActiveAnimationClipEvent : public CommonAnimationClipEvent {
 public:
  void Execute(Object& transform) override;

  std::vector<std::string> objectNames;
  bool isEnable = true;

  TESSLO_DESCRIBE(ActiveAnimationClipEvent, (CommonAnimationClipEvent), objectNames, isEnable)
};

/// Plays the clip at `path` through the sound shortcut, which stops source 0 first.
class SoundPlayAnimationClipEvent : public CommonAnimationClipEvent {
 public:
  void Execute(Object& transform) override;

  std::string path;
  bool loop = false;
  int index = 0;

  TESSLO_DESCRIBE(SoundPlayAnimationClipEvent, (CommonAnimationClipEvent), path, loop, index)
};

struct AnimationEventData {
  int frame = 0;
  Ref<CommonAnimationClipEvent> evnetObject;

  TESSLO_DESCRIBE(AnimationEventData, (), frame, evnetObject)
};

/// Places its events on the clip of that name when it is made. The events stay on the clip, so
/// every animator that plays it sees them.
class AnimationClipEventController : public Component {
 public:
  void AddAnimationEvent();
  /// What the placed events call, with their event object.
  void CallBackAnimationClipEvent(const Ref<Component>& animationEvent);

  std::string clipName;
  std::vector<AnimationEventData> animationEventDatas;
  /// The method that the events call.
  std::string gameObjectName = "CallBackAnimationClipEvent";

  TESSLO_DESCRIBE(AnimationClipEventController, (Component), clipName, animationEventDatas,
                  gameObjectName, CallBackAnimationClipEvent)

 private:
  void OnCreate() override;

  Ref<Animator> animator_;
};

}  // namespace Common::Animation

using Common::Animation::ActiveAnimationClipEvent;
using Common::Animation::AnimationClipEventController;
using Common::Animation::SoundPlayAnimationClipEvent;

/// Receives the events that EngineExtension::AddAnimationEvent places: has the object of that
/// name run a method.
class AnimationEventController : public Component {
 public:
  void CallSendMessage();

  std::string gameObjectName;
  std::string methodName;
  std::string valueName;

  TESSLO_DESCRIBE(AnimationEventController, (Component), gameObjectName, methodName, valueName,
                  CallSendMessage)
};

}  // namespace tesslo
