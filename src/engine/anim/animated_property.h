/// Something that a track can move: a part of an object's pose or a described field of one of its
/// components, read and written as up to four floats.
#pragma once

#include "engine/core/classes.h"
#include "engine/scene/component.h"

namespace tesslo {

struct PropertyName {
  enum class Kind { Position, Rotation, Scale, Size, Active, Enabled, Field };

  /// Throws when there is no such property.
  static PropertyName Parse(std::string_view text);
  size_t PlaceCount() const { return place ? 1 : width; }

  Kind kind = Kind::Position;
  size_t width = 1;
  const ClassInfo* component = nullptr;
  const Field* field = nullptr;
  /// Set when only one place of a vector is meant.
  std::optional<int> place;
};

class AnimatedProperty {
 public:
  /// None when the object lacks the component.
  static std::optional<AnimatedProperty> Find(Object& object, const PropertyName& name);

  bool IsScale() const { return kind_ == Kind::Scale; }
  bool IsRotation() const { return kind_ == Kind::Rotation; }
  Vec4 Get() const;
  void Set(Vec4 value) const;
  bool operator==(const AnimatedProperty&) const = default;

 private:
  using Kind = PropertyName::Kind;

  Kind kind_ = Kind::Position;
  Ref<Object> object_;
  Ref<Component> component_;
  const Field* field_ = nullptr;
};

}  // namespace tesslo
