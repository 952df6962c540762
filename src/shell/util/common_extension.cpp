#include "shell/util/common_extension.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "engine/core/strings.h"
#include "engine/store/digest.h"
#include "engine/store/files.h"
#include "engine/text/unicode.h"
#include "shell/debug.h"
#include "shell/localized_text_manager.h"

namespace tesslo {
inline namespace CommonExtension {
namespace {

bool IsAsciiLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EndsWithMailbox(std::string_view text) {
  constexpr std::string_view kSigns = "!#$%&'*+/=?^_`{|}~-";
  return !text.empty() &&
         (IsAsciiLetterOrDigit(text.back()) || kSigns.find(text.back()) != std::string_view::npos);
}

/// One whole label, a dot and the start of another.
bool StartsWithDomain(std::string_view text) {
  const size_t dot = text.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return false;
  const std::string_view label = text.substr(0, dot);
  return std::ranges::all_of(label, [](char c) { return IsAsciiLetterOrDigit(c) || c == '-'; }) &&
         label.front() != '-' && label.back() != '-' && IsAsciiLetterOrDigit(text[dot + 1]);
}

template <class To, class From>
To Narrow(From value) {
  if (!std::in_range<To>(value)) throw std::out_of_range(fmt::format("{} does not fit", value));
  return static_cast<To>(value);
}

}  // namespace

std::string ToLocalizedText(std::string_view key) {
  return std::string(Trim(LocalizedTextManager::GetText(ToUpperAscii(Trim(key)))));
}

std::string FormatLocalizedText(std::string_view key, fmt::format_args values) {
  std::string text = ToLocalizedText(key);
  try {
    return fmt::vformat(text, values);
  } catch (const fmt::format_error& error) {
    Debug::LogError("The text {} cannot be filled in: {}", key, error.what());
    return text;
  }
}

std::string ToUpperFirstCharOnly(std::string_view input) {
  const std::u32string text = ToCodePoints(input);
  if (text.empty()) return {};
  return Unicode::ToUpper(ToUtf8(text.substr(0, 1))) + Unicode::ToLower(ToUtf8(text.substr(1)));
}

bool HasSpecialChars(std::string_view value) {
  return !std::ranges::all_of(ToCodePoints(value), &Unicode::IsLetterOrDigit);
}

std::string RemoveSpecialChars(std::string_view input) {
  std::string text(input);
  std::erase_if(text, [](char c) { return !IsAsciiLetterOrDigit(c) && c != '.' && c != '_'; });
  return text;
}

bool IsValidEmail(std::string_view email) {
  for (size_t at = email.find('@'); at != std::string_view::npos; at = email.find('@', at + 1)) {
    if (EndsWithMailbox(email.substr(0, at)) && StartsWithDomain(email.substr(at + 1))) return true;
  }
  return false;
}

int32_t ToInt32(uint32_t value) { return Narrow<int32_t>(value); }
uint32_t ToUInt(int32_t value) { return Narrow<uint32_t>(value); }

uint32_t ToUInt(std::string_view value) {
  const std::optional<uint32_t> number = ParseNumber<uint32_t>(Trim(value));
  if (!number) throw std::out_of_range(fmt::format("{} is no unsigned 32-bit number", value));
  return *number;
}

std::string CalculateMD5FromFile(const std::string& filename) {
  const std::optional<std::string> bytes = Files::Read(filename);
  return bytes ? ToHex(Md5(*bytes)) : "";
}

double ConvertSecondsToMilliseconds(float seconds) {
  if (std::isnan(seconds)) throw std::invalid_argument("the seconds are not a number");
  return std::round(double{seconds} * 1000);
}

}  // namespace CommonExtension
}  // namespace tesslo
