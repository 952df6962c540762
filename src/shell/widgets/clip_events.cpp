/*
 * Writes scene-defined events onto an animation clip and carries them out when the clip calls
 * back. On creation the controller finds its animator and adds one event per entry, each with a
 * method name and a component reference. CallBackAnimationClipEvent receives that component and
 * runs its Execute on the controller's object.
 */
#include "shell/widgets/clip_events.h"

#include "content/bundles/resources.h"
#include "shell/debug.h"
#include "shell/util/engine_extension.h"
#include "shell/util/sound_shortcuts.h"
#include "shell/widgets/state_behaviours.h"

namespace tesslo {
namespace Common::Animation {

void ActiveAnimationClipEvent::Execute(Object& transform) {
  for (const std::string& name : objectNames) {
    EngineExtension::SetActive(FindTrasnform(transform, name), isEnable);
  }
}

void SoundPlayAnimationClipEvent::Execute(Object&) {
  // An empty path means no sound and is passed over silently, while a path that loads nothing is
  // logged.
  if (path.empty()) return;
  const auto clip = Resources::Load<AudioClip>(path);
  if (!clip) return Debug::LogError("not found AudioClip : {}", path);
  PlaySound(clip, loop, index);
}

void AnimationClipEventController::OnCreate() {
  animator_ = Owner().Get<Animator>();
  AddAnimationEvent();
}

void AnimationClipEventController::AddAnimationEvent() {
  if (!animator_ || !animator_->controller) return;
  AnimationClip* clip = animator_->controller->FindClip(clipName);
  if (!clip) return;
  // The entries replace the clip's earlier events, so calling this again does not double them.
  clip->events.clear();
  for (const AnimationEventData& data : animationEventDatas) {
    // Frame 15 at a rate of 30 gives time 0.5. A rate of zero or less counts as 1, which keeps the
    // division valid.
    const float frameRate = clip->frameRate > 0 ? clip->frameRate : 1;
    clip->events.push_back({.time = static_cast<float>(data.frame) / frameRate,
                            .method = gameObjectName,
                            .object = RefBase(data.evnetObject.Get())});
  }
}

void AnimationClipEventController::CallBackAnimationClipEvent(
    const Ref<Component>& animationEvent) {
  if (!animationEvent) return Debug::LogError("objectReferenceParameter is null");
  // The reference may hold any component, so its type is checked before Execute is called.
  auto* clipEvent = dynamic_cast<CommonAnimationClipEvent*>(animationEvent.Get());
  if (!clipEvent) return Debug::LogError("CommonAnimationClipEvent is null");
  clipEvent->Execute(Owner());
}

}  // namespace Common::Animation

void AnimationEventController::CallSendMessage() {
  SendMessageTo(gameObjectName, methodName, valueName);
}

}  // namespace tesslo
