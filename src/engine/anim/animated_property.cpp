/*
 * Turns the text of a property into a PropertyName, then binds that name to one object and moves
 * its value in and out as a Vec4. Parse does the text and class lookups once, so Get and Set only
 * have to switch on a kind. Find keeps the object, component and field but not the name's place,
 * so a caller that means one place has to read the whole value, change that place and write it
 * back.
 */
#include "engine/anim/animated_property.h"

#include <stdexcept>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

using Kind = PropertyName::Kind;
using ValueKind = ValueType::Kind;

struct PoseProperty {
  std::string_view name;
  Kind kind;
  size_t width;
};

constexpr PoseProperty kPoseProperties[] = {{"position", Kind::Position, 3},
                                            {"rotation", Kind::Rotation, 3},
                                            {"scale", Kind::Scale, 3},
                                            {"size", Kind::Size, 2},
                                            {"active", Kind::Active, 1}};

/// 0 for a type that cannot be animated.
size_t WidthOf(const ValueType& type) {
  if (type.kind == ValueKind::Floats) return type.As<FloatsType>().names.size();
  return type.kind == ValueKind::Float || type.kind == ValueKind::Bool ||
         type.kind == ValueKind::Integer;
}

// A blend between off (0) and on (1) switches halfway: 0.49 is off and 0.5 is on.
bool IsOn(Vec4 value) { return value.x >= 0.5f; }

Vec4 ReadField(const ValueType& type, const void* field) {
  Vec4 value(0);
  if (type.kind == ValueKind::Bool) return Vec4(*static_cast<const bool*>(field));
  if (type.kind == ValueKind::Integer) return Vec4(type.As<IntegerType>().get(field));
  // Fills consecutive places from x on and leaves the rest 0, so the field must hold at most four
  // floats.
  std::copy_n(static_cast<const float*>(field), WidthOf(type), &value.x);
  return value;
}

void WriteField(const ValueType& type, void* field, Vec4 value) {
  if (type.kind == ValueKind::Bool) {
    *static_cast<bool*>(field) = IsOn(value);
  } else if (type.kind == ValueKind::Integer) {
    // Rounds to the nearest whole number, halves away from zero: 2.5 is stored as 3 and -2.5 as
    // -3.
    type.As<IntegerType>().set(field, std::lround(value.x));
  } else {
    std::copy_n(&value.x, WidthOf(type), static_cast<float*>(field));
  }
}

}  // namespace

PropertyName PropertyName::Parse(std::string_view text) {
  const std::runtime_error unknown("unknown property " + std::string(text));
  const std::vector<std::string> words = Split(text, '.');
  std::vector<std::string_view> places{"x", "y", "z"};
  PropertyName name;
  // Counts the words already understood; any left over at the end make the text unknown.
  size_t used = 1;
  const auto* pose = std::ranges::find(kPoseProperties, words[0], &PoseProperty::name);
  if (pose != std::end(kPoseProperties)) {
    name = {pose->kind, pose->width};
  } else {
    name = {Kind::Enabled, 1, Classes::Find(words[0])};
    if (!name.component || words.size() < ++used) throw unknown;
    if (words[1] != "enabled") {
      name.kind = Kind::Field;
      name.field = name.component->members->FindField(words[1]);
      name.width = name.field ? WidthOf(name.field->type()) : 0;
      if (name.width > 1) places = name.field->type().As<FloatsType>().names;
    }
  }
  // "scale.y" gives place 1. A word that names no place gives the end index, which the next test
  // rejects.
  if (words.size() > used) name.place = std::ranges::find(places, words[used++]) - places.begin();
  // An unset place counts as 0, so a width of 0, from a missing field or one that cannot be
  // animated, fails here too. "size.z" fails because its place 2 is not below the width 2.
  if (words.size() > used || std::cmp_greater_equal(name.place.value_or(0), name.width)) {
    throw unknown;
  }
  return name;
}

std::optional<AnimatedProperty> AnimatedProperty::Find(Object& object, const PropertyName& name) {
  AnimatedProperty property;
  property.kind_ = name.kind;
  property.object_ = object;
  property.field_ = name.field;
  if (!name.component) return property;
  for (const auto& component : object.Components()) {
    // The first match wins; a second component of the same class is not reached.
    if (Classes::Of(*component) != name.component) continue;
    property.component_ = *component;
    return property;
  }
  return std::nullopt;
}

Vec4 AnimatedProperty::Get() const {
  // Relies on Enabled and Field standing last in Kind, as only those two need a component.
  if (!object_ || (kind_ >= Kind::Enabled && !component_)) return Vec4(0);
  switch (kind_) {
    case Kind::Position: return {object_->AnchoredPosition(), object_->LocalPosition().z, 0};
    case Kind::Rotation: return {object_->LocalEuler(), 0};
    case Kind::Scale: return {object_->LocalScale(), 0};
    case Kind::Size: return {object_->SizeDelta(), 0, 0};
    case Kind::Active: return Vec4(object_->IsActive());
    case Kind::Enabled: return Vec4(component_->IsEnabled());
    case Kind::Field: break;
  }
  // The cast to void* yields the start of the most derived object, which may differ from the
  // address of its Component base.
  return ReadField(field_->type(), field_->locate(dynamic_cast<void*>(component_.Get())));
}

void AnimatedProperty::Set(Vec4 value) const {
  if (!object_ || (kind_ >= Kind::Enabled && !component_)) return;
  switch (kind_) {
    case Kind::Position:
      // Depth is written first, with x and y kept, and only if it changed; the anchored position
      // then sets x and y.
      if (const Vec3 now = object_->LocalPosition(); now.z != value.z) {
        object_->SetLocalPosition({now.x, now.y, value.z});
      }
      return object_->SetAnchoredPosition(value);
    case Kind::Rotation: return object_->SetLocalEuler(value);
    case Kind::Scale: return object_->SetLocalScale(value);
    case Kind::Size: return object_->SetSizeDelta(value);
    case Kind::Active: return object_->SetActive(IsOn(value));
    case Kind::Enabled: return component_->SetEnabled(IsOn(value));
    case Kind::Field:
      WriteField(field_->type(), field_->locate(dynamic_cast<void*>(component_.Get())), value);
  }
}

}  // namespace tesslo
