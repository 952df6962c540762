/// Unicode's character classes, case mapping and ordering, for UTF-8 text. A language is a tag such
/// as "en" or "ko-KR"; an empty one stands for the rules that all languages share.
#pragma once

#include <string>
#include <string_view>

namespace tesslo::Unicode {

bool IsLetter(char32_t character);
/// A decimal digit of any script.
bool IsDigit(char32_t character);
inline bool IsLetterOrDigit(char32_t character) {
  return IsLetter(character) || IsDigit(character);
}
bool IsSpace(char32_t character);
bool IsControl(char32_t character);

std::string ToUpper(std::string_view text, const std::string& language = {});
std::string ToLower(std::string_view text, const std::string& language = {});

/// Negative, zero or positive as a dictionary would list `a` before, with or after `b`.
int Compare(std::string_view a, std::string_view b, const std::string& language = {});

}  // namespace tesslo::Unicode
