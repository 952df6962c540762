/// Small operations on UTF-8 text that behave the same in every locale.
#pragma once

#include <charconv>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesslo {

/// Change ASCII letters only.
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

std::string_view Trim(std::string_view text);
/// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

/// None unless the whole text is a number that fits T. The decimal sign is always a point.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  // from_chars reads up to `end`, not to a terminating zero.
  // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

/// Malformed input becomes U+FFFD.
std::u32string ToCodePoints(std::string_view text);
std::string ToUtf8(std::u32string_view codePoints);

/// Limits on names and texts count UTF-16 units, as the web service does.
size_t Utf16Length(std::string_view text);
/// The longest start of `text` within `units`; never splits a character.
std::string Utf16Prefix(std::string_view text, size_t units);

}  // namespace tesslo
