/// Short forms of what is often done with objects: waiting, switching, placing and finding. The
/// namespace is inline. See also sound_shortcuts.h, ui_extension.h and texture_extension.h.
#pragma once

#include "engine/core/random.h"
#include "engine/scene/component.h"

namespace tesslo {

class Animator;

inline namespace EngineExtension {

// Each of these is a task of `owner`, and ends with it without calling `onComplete`.

/// With no time to wait, it calls `onComplete` before it returns.
void WaitForSeconds(Component& owner, float waitingTime, Action onComplete);
void WaitForEndOfFrame(Component& owner, Action onComplete);
void WaitUntil(Component& owner, std::function<bool()> predicate, Action onComplete);
void WaitFor(Component& owner, Task routine, Action onComplete);

/// Switches the object, or the component's object. None is left alone.
void SetActive(Object* object, bool isActive);
void SetActive(const Component* component, bool isActive);
void Activate(const auto& target) { SetActive(target, true); }
void Deactivate(const auto& target) { SetActive(target, false); }

void WarnOfMissingComponent(const Component* that, const std::type_info& type);

/// Fills an empty `cached` from the object of `that`, and warns when it cannot.
template <class T>
void GetComponentIfNull(const Component* that, Ref<T>& cached) {
  if (!cached && that) cached = that->Owner().Get<T>();
  if (!cached) WarnOfMissingComponent(that, typeid(T));
}

/// An element drawn from the one random source. The list must not be empty.
template <class List>
auto& GetRandom(List& list) {
  return list[Random::Int(0, static_cast<int>(std::size(list)))];
}

/// Checks a component's references from the scene where an authoring editor runs. The app has
/// none, so it returns at once, as it does on every device.
inline void AssertCheckNullWithSerializeFields(const Component&) {}

/// The highest layer of the mask; 31 for an empty one.
int ToLayer(LayerMask mask);
/// `recursively` reaches the active descendants that have a collider or draw in the world.
void SetLayer(Object& object, int layer, bool recursively);
/// Every object of the subtree, inactive ones too, so that all of it shows to the same cameras.
void SetLayerOfTree(Object& object, int layer);

/// Sets the scale in the world.
void SetLossyScale(Object& object, Vec3 scale);
void ResetTransform(Object& object, Vec3 position = Vec3(0), Vec3 rotation = Vec3(0),
                    Vec3 scale = Vec3(1));
void CopyLocalTransform(Object& object, const Object& target);
/// The target's place and turn in the world, and its local scale.
void CopyTransform(Object& object, const Object& target);
/// The differences keep their sign: it also holds where `a` is far below `b`.
bool IsApproximate(Vec3 a, Vec3 b, float epsilon);

/// The first descendant of that name in tree order, inactive ones included.
Object* FindTrasnform(Object& object, std::string_view name);
/// The object and its descendants, inactive ones included, whose names contain `name`.
std::vector<Object*> FindContainsAll(Object& object, std::string_view name);

/// Has the clip of that name call "CallSendMessage" on the animator's object at `time`.
void AddAnimationEvent(const Animator& animator, std::string_view clipName, float time);
void ClearAnimationEvent(const Animator& animator, std::string_view clipName);

}  // namespace EngineExtension
}  // namespace tesslo
