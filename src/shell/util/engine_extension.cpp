#include "shell/util/engine_extension.h"

#include <bit>

#include "engine/anim/animator.h"
#include "engine/core/classes.h"
#include "engine/core/strings.h"
#include "engine/input/collider.h"
#include "engine/render/surface_renderer.h"
#include "shell/debug.h"

namespace tesslo {
inline namespace EngineExtension {
namespace {

template <class Awaited>
Task CallAfter(Awaited awaited, Action onComplete) {
  co_await std::move(awaited);
  CallIfSet(onComplete);
}

AnimationClip* FindClip(const Animator& animator, std::string_view name) {
  return animator.controller ? animator.controller->FindClip(name) : nullptr;
}

}  // namespace

void WaitForSeconds(Component& owner, float waitingTime, Action onComplete) {
  if (!onComplete) return;
  if (waitingTime <= 0) return onComplete();
  owner.StartTask(CallAfter(Seconds(waitingTime), std::move(onComplete)));
}

void WaitForEndOfFrame(Component& owner, Action onComplete) {
  owner.StartTask(CallAfter(EndOfFrame(), std::move(onComplete)));
}

void WaitUntil(Component& owner, std::function<bool()> predicate, Action onComplete) {
  owner.StartTask(CallAfter(Until(std::move(predicate)), std::move(onComplete)));
}

void WaitFor(Component& owner, Task routine, Action onComplete) {
  owner.StartTask(CallAfter(std::move(routine), std::move(onComplete)));
}

void SetActive(Object* object, bool isActive) {
  if (object) object->SetActive(isActive);
}

void SetActive(const Component* component, bool isActive) {
  if (component) component->Owner().SetActive(isActive);
}

void WarnOfMissingComponent(const Component* that, const std::type_info& type) {
  if (!that) return Debug::LogWarning("GetComponent of Component failed on Component");
  const ClassInfo* info = Classes::Find(type);
  Debug::LogWarning("GetComponent of type {} failed on {}", info ? info->name : type.name(),
                    that->Owner().name);
}

int ToLayer(LayerMask mask) { return mask == 0 ? 31 : std::bit_width(mask) - 1; }

void SetLayer(Object& object, int layer, bool recursively) {
  object.layer = layer;
  if (!recursively) return;
  for (Object* part : object.Subtree()) {
    if (part->Get<Collider>() || part->Get<SurfaceRenderer>()) part->layer = layer;
  }
}

void SetLayerOfTree(Object& object, int layer) {
  for (Object* part : object.Subtree(Search::All)) part->layer = layer;
}

void SetLossyScale(Object& object, Vec3 scale) {
  const Vec3 above = object.Parent() ? object.Parent()->WorldScale() : Vec3(1);
  for (int axis = 0; axis < 3; ++axis) {
    if (above[axis] != 0) scale[axis] /= above[axis];
  }
  object.SetLocalScale(scale);
}

void ResetTransform(Object& object, Vec3 position, Vec3 rotation, Vec3 scale) {
  object.SetLocalPosition(position);
  object.SetLocalEuler(rotation);
  object.SetLocalScale(scale);
}

void CopyLocalTransform(Object& object, const Object& target) {
  object.SetLocalPosition(target.LocalPosition());
  object.SetLocalRotation(target.LocalRotation());
  object.SetLocalScale(target.LocalScale());
}

void CopyTransform(Object& object, const Object& target) {
  object.SetWorldPosition(target.WorldPosition());
  object.SetWorldRotation(target.WorldRotation());
  object.SetLocalScale(target.LocalScale());
}

bool IsApproximate(Vec3 a, Vec3 b, float epsilon) {
  return a.x - b.x < epsilon && a.y - b.y < epsilon && a.z - b.z < epsilon;
}

Object* FindTrasnform(Object& object, std::string_view name) {
  for (Object* part : object.Subtree(Search::All)) {
    if (part != &object && part->name == name) return part;
  }
  return nullptr;
}

std::vector<Object*> FindContainsAll(Object& object, std::string_view name) {
  std::vector<Object*> parts = object.Subtree(Search::All);
  std::erase_if(parts, [name](const Object* part) { return !Contains(part->name, name); });
  return parts;
}

void AddAnimationEvent(const Animator& animator, std::string_view clipName, float time) {
  if (AnimationClip* clip = FindClip(animator, clipName)) {
    clip->events.push_back({.time = time, .method = "CallSendMessage"});
  }
}

void ClearAnimationEvent(const Animator& animator, std::string_view clipName) {
  if (AnimationClip* clip = FindClip(animator, clipName)) clip->events.clear();
}

}  // namespace EngineExtension
}  // namespace tesslo
