/// Small exact rules for texts, lists, numbers and files. The namespace is inline, so
/// `ToLocalizedText("OK")` needs no prefix.
#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <vector>

#include "engine/core/describe.h"
#include "engine/core/random.h"

namespace tesslo {
inline namespace CommonExtension {

/// The text of that key in the current language. Case and surrounding space of the key do not
/// matter.
std::string ToLocalizedText(std::string_view key);
std::string FormatLocalizedText(std::string_view key, fmt::format_args values);

/// The same with {0}, {1}, ... filled in.
template <class First, class... Rest>
std::string ToLocalizedText(std::string_view key, const First& first, const Rest&... rest) {
  return FormatLocalizedText(key, fmt::make_format_args(first, rest...));
}

inline bool IsNullOrEmpty(std::string_view value) { return value.empty(); }
inline bool IsValidText(std::string_view value) { return !value.empty(); }
template <class Collection>
  requires(!std::is_convertible_v<const Collection&, std::string_view>)
bool IsNullOrEmpty(const Collection& items) {
  return std::empty(items);
}
constexpr bool ToBool(int value) { return value != 0; }
constexpr int Clamp(int value, int min, int max) {
  return value < min ? min : (value > max ? max : value);
}

std::string ToUpperFirstCharOnly(std::string_view input);
/// Whether any character is neither a letter nor a digit, in any script. A space counts.
bool HasSpecialChars(std::string_view value);
/// Keeps only ASCII letters, digits, dots and underscores.
std::string RemoveSpecialChars(std::string_view input);
/// Whether an address stands anywhere in the text.
bool IsValidEmail(std::string_view email);

/// Throws std::invalid_argument when no member has exactly that name.
template <class Enum>
Enum ToEnum(std::string_view name) {
  const std::optional<Enum> value = EnumFromName<Enum>(name);
  if (!value) throw std::invalid_argument(fmt::format("no member is named {}", name));
  return *value;
}

/// These throw std::out_of_range when the value does not fit, or the text is no such number.
int32_t ToInt32(uint32_t value);
uint32_t ToUInt(int32_t value);
uint32_t ToUInt(std::string_view value);

/// `below(n)` gives a number from 0 to n - 1.
template <class List, class Below>
void Shuffle(List& list, const Below& below) {
  for (int n = static_cast<int>(std::size(list)); n > 1; --n) {
    std::iter_swap(std::begin(list) + below(n), std::begin(list) + (n - 1));
  }
}

template <class List>
void Shuffle(List& list) {
  Shuffle(list, [](int n) { return Random::Int(0, n); });
}

/// Shuffles in place, and gives the same list.
template <class List>
List& ShuffleAndReturnAsIEnumerable(List& list) {
  Shuffle(list);
  return list;
}

template <class List>
List Shuffled(List list) {
  Shuffle(list);
  return list;
}

/// The list without the first item that equals `element`.
template <class T>
std::vector<T> Except(std::vector<T> list, const std::type_identity_t<T>& element) {
  if (const auto item = std::ranges::find(list, element); item != list.end()) list.erase(item);
  return list;
}

/// 32 lower-case digits; empty when there is no such file. Throws FileError when it cannot be
/// read, as a folder in its place cannot.
std::string CalculateMD5FromFile(const std::string& filename);
constexpr int64_t MegabytesToBytes(int megabytes) { return int64_t{megabytes} << 20; }
constexpr double BytesToMegabytes(int64_t bytes) { return static_cast<float>(bytes) / 1024 / 1024; }
/// Whole milliseconds, halves away from zero. Throws std::invalid_argument for NaN.
double ConvertSecondsToMilliseconds(float seconds);

}  // namespace CommonExtension
}  // namespace tesslo
