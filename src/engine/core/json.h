/// Described records to and from JSON text: compact, every field written, in declared order with
/// inherited ones first. Enumerations are written as numbers.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/type_of.h"

namespace tesslo {

/// A free-form JSON value that keeps member order. Include <nlohmann/json.hpp> to look inside.
using Json = nlohmann::ordered_json;

/// Text that is no JSON, or a value of the wrong type. The message names the member, never its
/// value, which may be a secret.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Gives meaning to the values that only scene and asset files hold.
class JsonLinker {
 public:
  virtual ~JsonLinker() = default;
  virtual RefBase Reference(const Json& json) = 0;
  virtual std::shared_ptr<Referable> Asset(std::string_view path, const SharedType& type) = 0;
};

/// Throws JsonError, also for absurdly deep nesting.
Json ParseJson(std::string_view text);
/// Compact; malformed UTF-8 becomes U+FFFD.
std::string PrintJson(const Json& json);

Json WriteValue(const ValueType& type, const void* value);
/// A missing or null member keeps its preset, an unknown one is ignored. Throws JsonError.
void ReadValue(const Json& json, const ValueType& type, void* value, JsonLinker* linker = nullptr);

std::string WriteJsonText(const ValueType& type, const void* value);
void ReadJsonText(std::string_view text, const ValueType& type, void* value);

template <class T>
std::string ToJson(const T& value) {
  return WriteJsonText(TypeOf<T>(), &value);
}

/// Throws JsonError.
template <class T>
T FromJson(std::string_view text, T preset = {}) {
  ReadJsonText(text, TypeOf<T>(), &preset);
  return preset;
}

/// None where FromJson would throw.
template <class T>
std::optional<T> TryFromJson(std::string_view text, T preset = {}) {
  try {
    return FromJson<T>(text, std::move(preset));
  } catch (const JsonError&) {
    return std::nullopt;
  }
}

}  // namespace tesslo
