/// The one format in which described records are saved: the line "tesslo-object 1 <type name>",
/// then the record as JSON. Fields can therefore be added later without a new version.
#pragma once

#include "engine/core/json.h"
#include "engine/store/files.h"

namespace tesslo {

/// Bytes that hold no object, one of another type or one in another version of the format.
class ObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {

std::string WriteObject(std::string_view name, const ValueType& type, const void* value);
void ReadObject(std::string_view bytes, std::string_view name, const ValueType& type, void* value);

template <class T>
std::string ObjectName() {
  if constexpr (requires(const T* record) { DescribedName(record); }) {
    return DescribedName(static_cast<const T*>(nullptr));
  } else if constexpr (requires(T list) { list.emplace_back(); }) {
    return ObjectName<typename T::value_type>() + "[]";
  } else {
    return "value";
  }
}

}  // namespace detail

template <class T>
std::string SerializeObject(const T& value) {
  return detail::WriteObject(detail::ObjectName<T>(), TypeOf<T>(), &value);
}

/// Throws ObjectError.
template <class T>
T DeserializeObject(std::string_view bytes) {
  T value{};
  detail::ReadObject(bytes, detail::ObjectName<T>(), TypeOf<T>(), &value);
  return value;
}

/// Throws FileError.
template <class T>
void SaveObject(const std::string& path, const T& value) {
  Files::Replace(path, SerializeObject(value));
}

/// None when the file is missing or empty. Throws FileError and ObjectError.
template <class T>
std::optional<T> LoadObject(const std::string& path) {
  const std::string bytes = Files::Read(path).value_or("");
  if (bytes.empty()) return std::nullopt;
  return DeserializeObject<T>(bytes);
}

}  // namespace tesslo
