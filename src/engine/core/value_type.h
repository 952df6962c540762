/// Types as run-time values. JSON, scene files, copying and animation each walk these once, in
/// plain code, instead of being instantiated for every record. TypeOf<T>() makes them.
#pragma once

#include <vector>

#include "engine/core/describe.h"
#include "engine/core/ref.h"

namespace tesslo {

struct ValueType {
  enum class Kind {
    Bool,       ///< bool
    Integer,    ///< IntegerType; enumerations too
    Float,      ///< float
    Double,     ///< double
    Text,       ///< std::string
    Floats,     ///< FloatsType: Vec2, Vec3, Vec4, Rect and Color
    List,       ///< ListType: std::vector
    Map,        ///< MapType: std::map with text keys
    Optional,   ///< OptionalType
    Record,     ///< RecordType
    Reference,  ///< ReferenceType: the value is a RefBase
    Shared,     ///< SharedType: std::shared_ptr to an asset or to another registered class
    Event,      ///< EventType: the value is an EventBase
  };

  template <class Detail>
  const Detail& As() const {
    return static_cast<const Detail&>(*this);
  }

  Kind kind;
};

/// Inner types are looked up late, so that a record can hold a list of itself.
using TypeGetter = const ValueType& (*)();

struct IntegerType : ValueType {
  int64_t min;
  int64_t max;
  int64_t (*get)(const void* value);
  void (*set)(void* value, int64_t number);
  /// Empty unless the type is a described enumeration.
  std::span<const EnumEntry> names;
};

/// A few floats in a row.
struct FloatsType : ValueType {
  std::vector<std::string_view> names;
  bool isColor = false;
};

struct ListType : ValueType {
  TypeGetter element;
  size_t (*size)(const void* list);
  /// Empties the list, then gives it `size` fresh elements.
  void (*reset)(void* list, size_t size);
  void* (*at)(void* list, size_t index);
};

struct MapType : ValueType {
  TypeGetter element;
  std::vector<std::string> (*keys)(const void* map);
  void (*clear)(void* map);
  /// Adds the entry when it is missing.
  void* (*at)(void* map, const std::string& key);
};

struct OptionalType : ValueType {
  TypeGetter element;
  /// Null when empty.
  void* (*get)(void* optional);
  void* (*emplace)(void* optional);
  void (*clear)(void* optional);
};

struct Field {
  std::string_view name;
  TypeGetter type;
  void* (*locate)(void* record);
};

struct Method {
  std::string_view name;
  /// Null when the method takes nothing.
  TypeGetter parameter;
  /// Throws when the argument does not suit the parameter.
  void (*call)(void* record, const Argument& argument);
};

struct RecordType : ValueType {
  const Field* FindField(std::string_view name) const;
  const Method* FindMethod(std::string_view name) const;

  /// Inherited ones first.
  std::vector<Field> fields;
  std::vector<Method> methods;
};

struct ReferenceType : ValueType {
  bool (*accepts)(const Referable& target);
};

struct SharedType : ValueType {
  const std::type_info* element;
  /// Empty when the value cannot be named by a resource path.
  std::string_view assetType;
  std::shared_ptr<Referable> (*get)(const void* value);
  /// False when `target` is of another class.
  bool (*set)(void* value, std::shared_ptr<Referable> target);
  bool (*accepts)(const Referable& target);
};

struct EventType : ValueType {
  /// Whether a bound method can take its argument from the event.
  bool hasValue;
};

/// Copies a value of any described type, passing every reference in it through `remap`. Shared
/// values are shared; of an event only the bindings are copied.
void CopyValue(const ValueType& type, const void* from, void* to,
               const std::function<RefBase(const RefBase&)>& remap);

}  // namespace tesslo
