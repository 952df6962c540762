/// The values that a result was made from, kept to see cheaply whether it must be made again.
#pragma once

#include <string>
#include <type_traits>

namespace tesslo {

class Fingerprint {
 public:
  /// Takes texts, and plain values without padding: numbers, vectors, colours, pointers.
  template <class... Values>
  void Add(const Values&... values) {
    (AddOne(values), ...);
  }
  void Clear() { bytes_.clear(); }
  bool operator==(const Fingerprint&) const = default;

 private:
  void AddOne(const std::string& text) {
    AddOne(text.size());
    bytes_ += text;
  }
  template <class T>
    requires std::is_trivially_copyable_v<T>
  void AddOne(const T& value) {
    // A pointer counts by its own bytes, not by those of what it points to.
    // NOLINTNEXTLINE(bugprone-sizeof-expression)
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }

  std::string bytes_;
};

}  // namespace tesslo
