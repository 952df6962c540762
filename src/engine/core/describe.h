/// How a type lists its members, once, for JSON, scene files, copying and calls by name.
#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

/// Inside a class, after its members: `TESSLO_DESCRIBE(Balloon, (Component), speed, Pop)`.
/// Lists the fields in their written order, and the methods that files may call by name.
#define TESSLO_DESCRIBE(Class, Bases, ...)                                                     \
  [[maybe_unused]] friend constexpr const char* DescribedName(const Class*) { return #Class; } \
  BOOST_DESCRIBE_CLASS(Class, Bases, (__VA_ARGS__), (), ())

/// After an enumeration, in its namespace: `TESSLO_DESCRIBE_ENUM(Fit, None, Width, Height)`.
#define TESSLO_DESCRIBE_ENUM(Enum, ...) BOOST_DESCRIBE_ENUM(Enum, __VA_ARGS__)
/// The same for an enumeration inside a class.
#define TESSLO_DESCRIBE_NESTED_ENUM(Enum, ...) BOOST_DESCRIBE_NESTED_ENUM(Enum, __VA_ARGS__)

namespace tesslo {

struct EnumEntry {
  std::string_view name;
  int64_t value;
};

/// The members of a described enumeration. One with more than 52 members overloads this instead.
template <class Enum>
  requires boost::describe::has_describe_enumerators<Enum>::value
std::span<const EnumEntry> EnumEntries(Enum) {
  return []<template <class...> class List, class... Member>(List<Member...>) {
    static constexpr EnumEntry kEntries[] = {
        {Member::name, static_cast<int64_t>(Member::value)}...};
    return std::span<const EnumEntry>(kEntries);
  }(boost::describe::describe_enumerators<Enum>());
}

/// The member's name, or the number when no member has it.
template <class Enum>
std::string EnumName(Enum value) {
  for (const EnumEntry& entry : EnumEntries(value)) {
    if (entry.value == static_cast<int64_t>(value)) return std::string(entry.name);
  }
  return std::to_string(static_cast<int64_t>(value));
}

template <class Enum>
std::optional<Enum> EnumFromName(std::string_view name) {
  for (const EnumEntry& entry : EnumEntries(Enum{})) {
    if (entry.name == name) return static_cast<Enum>(entry.value);
  }
  return std::nullopt;
}

}  // namespace tesslo
