/*
 * Sorts an object's components into the typed fields of UiParts. Of asks the object for its kept
 * result, which Find makes by walking the components; Find asks RoleOf what each class is, so that
 * the dynamic casts run once for a class and not for every component.
 */
#include "engine/ui/ui_parts.h"

#include <unordered_map>

#include "engine/render/particle_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/mask.h"
#include "engine/ui/selectable.h"

namespace tesslo {
namespace {

constexpr size_t kRecentRoles = 64;

struct Role {
  /// Enters a component of this class into the parts; none for a class that is not one of them.
  void (*enter)(UiParts&, Component&) = nullptr;
  bool isCanvas = false;
  bool isEffect = false;
  bool isHitFilter = false;
};

// The lambda captures nothing, so it fits a plain function pointer. Its static_cast relies on the
// dynamic_cast above having succeeded for the same class.
template <class T, T* UiParts::* Field>
void Match(Component& component, Role& role) {
  if (!dynamic_cast<T*>(&component)) return;
  role.enter = [](UiParts& parts, Component& one) { parts.*Field = static_cast<T*>(&one); };
}

Role FindRole(Component& component) {
  Role role{.isCanvas = dynamic_cast<Canvas*>(&component) != nullptr,
            .isEffect = dynamic_cast<MeshEffect*>(&component) != nullptr,
            .isHitFilter = dynamic_cast<HitFilter*>(&component) != nullptr};
  // A later match replaces an earlier one, so a class that fits several fields enters only the
  // last of them.
  Match<Canvas, &UiParts::canvas>(component, role);
  Match<CanvasGroup, &UiParts::group>(component, role);
  Match<Graphic, &UiParts::graphic>(component, role);
  Match<ParticleSystem, &UiParts::particles>(component, role);
  Match<Mask, &UiParts::mask>(component, role);
  Match<Selectable, &UiParts::control>(component, role);
  Match<LayoutGroup, &UiParts::layout>(component, role);
  Match<LayoutElement, &UiParts::element>(component, role);
  Match<SizeFitter, &UiParts::fitter>(component, role);
  return role;
}

const Role& RoleOf(Component& component) {
  static std::unordered_map<const std::type_info*, Role> roles;
  // Asked for every component in every frame: a few classes make up nearly all of them.
  struct Recent {
    const std::type_info* type = nullptr;
    const Role* role = nullptr;
  };
  static Recent recent[kRecentRoles];
  const std::type_info* type = &typeid(component);
  // The address picks the slot: 0x1230 >> 4 is 291, and 291 % 64 is 35. Classes that share a slot
  // displace each other, which costs only a lookup in the map.
  Recent& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % kRecentRoles];
  if (slot.type == type) return *slot.role;
  const auto [entry, isNew] = roles.try_emplace(type);
  if (isNew) entry->second = FindRole(component);
  // The pointer stays good as the map grows, since an unordered_map never moves its elements.
  slot = {type, &entry->second};
  return entry->second;
}

}  // namespace

UiParts::UiParts(const Object& object) : UiParts(Of(object)) {}

const UiParts& UiParts::Of(const Object& object) { return object.Kept(&Find); }

UiParts UiParts::Find(const Object& object) {
  UiParts parts;
  for (const auto& component : object.Components()) {
    const Role& role = RoleOf(*component);
    if (!component->IsEnabled() && !role.isCanvas) continue;
    // Of two enabled components for the same field, the later one stays.
    if (role.enter) role.enter(parts, *component);
    parts.hasEffects |= role.isEffect;
    parts.hasHitFilters |= role.isHitFilter;
  }
  return parts;
}

}  // namespace tesslo
