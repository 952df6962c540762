/// TypeOf<T>(): builds the run-time type of a C++ type from its description. Heavy on templates,
/// so only source files that register classes or read and write records include it.
#pragma once

#include <boost/describe/bases.hpp>
#include <boost/describe/members.hpp>
#include <limits>
#include <map>
#include <stdexcept>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/value_type.h"

namespace tesslo {

// Declared ahead because the container overloads below name TypeOf of their element.
template <class T>
const ValueType& TypeOf();

namespace detail {

using Kind = ValueType::Kind;

// Unchecked: `value` must point to exactly a T, not to a base or derived part of it. Const is
// dropped so that one cast serves both getters and setters, and a getter must not write through
// it.
template <class T>
T& Cast(const void* value) {
  return *static_cast<T*>(const_cast<void*>(value));
}

// Also true for classes derived from T.
template <class T>
bool IsA(const Referable& target) {
  return dynamic_cast<const T*>(&target) != nullptr;
}

// Overloads of MakeType, chosen by a null pointer to the type.

inline ValueType MakeType(bool*) { return {Kind::Bool}; }
inline ValueType MakeType(float*) { return {Kind::Float}; }
inline ValueType MakeType(double*) { return {Kind::Double}; }
inline ValueType MakeType(std::string*) { return {Kind::Text}; }
// The names follow the order of the members in memory. CopyValue copies as many floats as there
// are names, starting at the value's address, so the type must begin with that many floats in a
// row.
inline FloatsType MakeType(Vec2*) { return {{Kind::Floats}, {"x", "y"}}; }
inline FloatsType MakeType(Vec3*) { return {{Kind::Floats}, {"x", "y", "z"}}; }
inline FloatsType MakeType(Vec4*) { return {{Kind::Floats}, {"x", "y", "z", "w"}}; }
inline FloatsType MakeType(Rect*) { return {{Kind::Floats}, {"x", "y", "width", "height"}}; }
inline FloatsType MakeType(Color*) { return {{Kind::Floats}, {"r", "g", "b", "a"}, true}; }

// Covers every integer and enum but bool, whose plain overload wins. The underlying type is looked
// up only after the choice, since asking for it on a plain integer would not compile.
template <class T>
  requires std::is_integral_v<T> || std::is_enum_v<T>
IntegerType MakeType(T*) {
  using Number = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                             std::type_identity<T>>::type;
  // Numbers travel as int64_t, so uint32_t passes and uint64_t is refused when compiling.
  static_assert(std::in_range<int64_t>(std::numeric_limits<Number>::max()), "use int64_t");
  // The setter narrows without looking at the limits stored beside it: 300 set into a uint8_t,
  // whose limits are 0 and 255, arrives as 44. Callers compare first.
  IntegerType type{{Kind::Integer},
                   std::numeric_limits<Number>::min(),
                   std::numeric_limits<Number>::max(),
                   [](const void* value) { return static_cast<int64_t>(Cast<T>(value)); },
                   [](void* value, int64_t number) { Cast<T>(value) = static_cast<T>(number); }};
  // An enum without EnumEntries still works, but only as a number.
  if constexpr (requires { EnumEntries(T{}); }) type.names = EnumEntries(T{});
  return type;
}

template <class T>
ListType MakeType(std::vector<T>*) {
  using List = std::vector<T>;
  // TypeOf<T> is stored, not called, so a record may hold a list of its own type without its
  // description needing itself while it is being built. Resetting discards the old elements and
  // makes `size` new ones; the index is not checked.
  return {{Kind::List},
          TypeOf<T>,
          [](const void* list) { return Cast<List>(list).size(); },
          [](void* list, size_t size) { Cast<List>(list) = List(size); },
          [](void* list, size_t index) -> void* { return &Cast<List>(list)[index]; }};
}

template <class T, class Order>
MapType MakeType(std::map<std::string, T, Order>*) {
  using Map = std::map<std::string, T, Order>;
  // Keys are handed out as copies, so the map may change while a caller goes through them. Access
  // by key adds a missing entry, which is what writing needs; a reader should ask only for keys it
  // was given.
  return {{Kind::Map},
          TypeOf<T>,
          [](const void* map) {
            std::vector<std::string> keys;
            for (const auto& entry : Cast<Map>(map)) keys.push_back(entry.first);
            return keys;
          },
          [](void* map) { Cast<Map>(map).clear(); },
          [](void* map, const std::string& key) -> void* { return &Cast<Map>(map)[key]; }};
}

template <class T>
OptionalType MakeType(std::optional<T>*) {
  using Optional = std::optional<T>;
  // The getter gives null when empty. Emplacing replaces any held value with a fresh T{} and
  // returns its address, which holds until the optional is cleared or filled again.
  return {{Kind::Optional},
          TypeOf<T>,
          [](void* o) -> void* { return Cast<Optional>(o) ? &*Cast<Optional>(o) : nullptr; },
          [](void* o) -> void* { return &Cast<Optional>(o).emplace(T{}); },
          [](void* o) { Cast<Optional>(o).reset(); }};
}

template <class T>
ReferenceType MakeType(Ref<T>*) {
  // Needs no accessors, because CopyValue handles every Ref<T> as a RefBase. Only the test for a
  // suitable target depends on T.
  return {{Kind::Reference}, IsA<T>};
}

template <class T>
SharedType MakeType(std::shared_ptr<T>*) {
  using Pointer = std::shared_ptr<T>;
  SharedType type{
      {Kind::Shared},
      &typeid(T),
      {},
      [](const void* p) -> std::shared_ptr<Referable> { return Cast<Pointer>(p); },
      // NOLINTNEXTLINE(performance-unnecessary-value-param): the setter type takes it so.
      [](void* p, std::shared_ptr<Referable> target) {
        // A target of another class casts to null, so the old pointer is dropped and the setter
        // returns false. Setting null on purpose returns true.
        Cast<Pointer>(p) = std::dynamic_pointer_cast<T>(target);
        return Cast<Pointer>(p) || !target;
      },
      IsA<T>};
  if constexpr (requires { T::kAssetType; }) type.assetType = T::kAssetType;
  return type;
}

template <class... Arguments>
EventType MakeType(Event<Arguments...>*) {
  // True for exactly one argument: Event<> and an event with two both give false.
  return {{Kind::Event}, sizeof...(Arguments) == 1};
}

// Turns a stored argument into the parameter type of a method, and throws when the kinds do not
// match.
template <class T>
T FromArgument(const Argument& argument) {
  // References do not throw: an argument of another kind, or a target of another class, becomes
  // null, so the method must expect that.
  if constexpr (std::is_base_of_v<RefBase, T>) {
    using Target = std::remove_pointer_t<decltype(T().Get())>;
    const auto* reference = std::get_if<RefBase>(&argument);
    return reference ? dynamic_cast<Target*>(reference->Target()) : nullptr;
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    if (const auto* value = std::get_if<T>(&argument)) return *value;
    // No argument at all stands for false or empty text. Numbers have no such default and throw
    // instead.
    if (std::holds_alternative<std::monostate>(argument)) return T{};
  } else {
    // Integers and enums also accept a double, cut towards zero: 2.9 becomes 2.
    if (const auto* integer = std::get_if<int64_t>(&argument)) return static_cast<T>(*integer);
    if (const auto* real = std::get_if<double>(&argument)) return static_cast<T>(*real);
  }
  throw std::invalid_argument("the argument does not suit the method");
}

// The parameter only lets the compiler deduce the class and the argument type; the call itself
// goes through Member::pointer. Only non-const methods that return void match.
template <class T, class Member, class Class, class... Parameter>
Method MakeMethod(void (Class::*)(Parameter...)) {
  static_assert(sizeof...(Parameter) <= 1, "a method called by name takes at most one argument");
  // The braces hold one type getter, or none for a method without a parameter, which then never
  // reads the argument.
  return {Member::name, TypeGetter{TypeOf<std::decay_t<Parameter>>...},
          [](void* record, [[maybe_unused]] const Argument& argument) {
            (Cast<T>(record).*Member::pointer)(FromArgument<std::decay_t<Parameter>>(argument)...);
          }};
}

// `record` must be the address of the whole T, even for an inherited member, because the cast goes
// to T first and the compiler then finds the base part.
template <class T, class Member>
Field MakeField() {
  using Value = std::remove_reference_t<decltype(std::declval<T&>().*Member::pointer)>;
  return {Member::name, TypeOf<Value>,
          [](void* record) -> void* { return &(Cast<T>(record).*Member::pointer); }};
}

/// Adds the members that T has from Class, which is T or one of its bases.
template <class T, class Class>
void AddMembers(RecordType& record) {
  using namespace boost::describe;
  // A class without a description adds nothing, and its bases are not visited either.
  if constexpr (has_describe_members<Class>::value) {
    // Bases come first, so a member of the derived class lies later in the list. RecordType's
    // lookups search from the back and rely on this to let it hide a base member of the same name.
    [&]<template <class...> class List, class... Base>(List<Base...>) {
      (AddMembers<T, typename Base::type>(record), ...);
    }(describe_bases<Class, mod_any_access>());
    [&]<template <class...> class List, class... Member>(List<Member...>) {
      (record.fields.push_back(MakeField<T, Member>()), ...);
    }(describe_members<Class, mod_any_access>());
    [&]<template <class...> class List, class... Member>(List<Member...>) {
      (record.methods.push_back(MakeMethod<T, Member>(Member::pointer)), ...);
    }(describe_members<Class, mod_any_access | mod_function>());
  }
}

// The result is flat: a base with `a` and a derived class with `b` give the fields a, b.
template <class T>
  requires boost::describe::has_describe_members<T>::value
RecordType MakeType(T*) {
  RecordType record{{Kind::Record}};
  AddMembers<T, T>(record);
  return record;
}

}  // namespace detail

// Built on the first call and kept, so references to it stay valid. `auto` keeps the full type,
// such as ListType, which As needs to get back to. Building must not ask for the same type again,
// hence the stored getters.
template <class T>
const ValueType& TypeOf() {
  static const auto type = detail::MakeType(static_cast<T*>(nullptr));
  return type;
}

}  // namespace tesslo
