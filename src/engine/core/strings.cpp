/*
 * Changes, cuts and measures UTF-8 text without consulting a locale. The splitting and replacing
 * functions walk a view forward, dropping what they have handled, while those that count
 * characters all step through NextCodePoint. Malformed bytes therefore count the same in every one
 * of them.
 */
#include "engine/core/strings.h"

#include <algorithm>

#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace tesslo {
namespace {

constexpr char32_t kReplacement = 0xfffd;

std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& c : result) {
    // Bytes of multi-byte characters are outside the ASCII letters and pass unchanged. For 'C' to
    // lower case: 67 - 65 + 97 = 99, which is 'c'.
    if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
  }
  return result;
}

// Moves `position` past at least one byte, so loops over it end. It must be below text.size() on
// entry.
char32_t NextCodePoint(std::string_view text, size_t& position) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  UChar32 codePoint = 0;
  // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): ICU's own macro steps through the bytes.
  U8_NEXT_OR_FFFD(bytes, position, text.size(), codePoint);
  return codePoint;
}

}  // namespace

std::string ToLowerAscii(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }
std::string ToUpperAscii(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kSpace);
  // Text of nothing but space ends here, so the search from the back below always finds something.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  pieces.reserve(std::ranges::count(text, separator) + 1);
  for (size_t end; (end = text.find(separator)) != std::string_view::npos;) {
    pieces.emplace_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  pieces.emplace_back(text);
  return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
  std::string result;
  for (const std::string& piece : pieces) {
    // Compares addresses, not contents, so an empty first piece still gets its separator: {"",
    // "a"} joined with "," gives ",a".
    if (&piece != pieces.data()) result += separator;
    result += piece;
  }
  return result;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match at 0 forever. Inserted text is not searched again: "aaa" with "aa"
  // to "a" gives "aa".
  for (size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::u32string ToCodePoints(std::string_view text) {
  std::u32string codePoints;
  for (size_t position = 0; position < text.size();) codePoints += NextCodePoint(text, position);
  return codePoints;
}

std::string ToUtf8(std::u32string_view codePoints) {
  std::string text;
  for (char32_t codePoint : codePoints) {
    // U8_APPEND_UNSAFE checks nothing, so values that UTF-8 cannot hold are replaced first.
    if (codePoint > 0x10ffff || U_IS_SURROGATE(codePoint)) codePoint = kReplacement;
    char bytes[U8_MAX_LENGTH];
    size_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    text.append(bytes, length);
  }
  return text;
}

size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  for (const char32_t codePoint : ToCodePoints(text)) units += U16_LENGTH(codePoint);
  return units;
}

std::string Utf16Prefix(std::string_view text, size_t units) {
  size_t end = 0;
  // `end` moves only after a character has fitted, because the break skips the loop's last step.
  // With 2 units, "a" and then an emoji of 2 units gives "a": 1 fits, 3 does not.
  for (size_t position = 0, used = 0; position < text.size(); end = position) {
    const char32_t codePoint = NextCodePoint(text, position);
    used += U16_LENGTH(codePoint);
    if (used > units) break;
  }
  return std::string(text.substr(0, end));
}

}  // namespace tesslo
