/*
 * Checks the text of addresses, phone numbers and passwords without touching any state. The rules
 * run from top to bottom and the first one broken decides the code, so their order matters where a
 * text breaks several.
 */
#include "tools/service/input_rules.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "tools/service/refusal.h"

namespace tesslo::server {
namespace {

constexpr size_t kLongestEmail = 254;
constexpr size_t kMostPhoneDigits = 15;
constexpr size_t kShortestPassword = 8;
constexpr size_t kLongestPassword = 128;

// Compares single bytes, both ends included. Letters beyond ASCII match none of the ranges used
// here, so "É" does not count as an uppercase letter.
bool HasAnyOf(std::string_view text, char first, char last) {
  return std::ranges::any_of(text, [=](char c) { return c >= first && c <= last; });
}

}  // namespace

void CheckEmail(std::string_view email) {
  const std::vector<std::string> sides = Split(email, '@');
  // The app joins the address and the account id with a semicolon.
  const bool isPlain = !HasAnyOf(email, '\0', ' ') && !Contains(email, ";");
  // Exactly two sides are required before either is used, so `sides[1]` below exists. "a@b@c" has
  // three and is refused.
  Require(isPlain && email.size() <= kLongestEmail && sides.size() == 2 && !sides[0].empty(),
          ErrCode::VUMS_INVALID_EMAIL_FORMAT);
  const std::vector<std::string> labels = Split(sides[1], '.');
  // "a@b" has a single label and "a@b..c" has an empty one, so both are refused.
  Require(labels.size() > 1 && std::ranges::count(labels, "") == 0,
          ErrCode::VUMS_INVALID_EMAIL_HOST);
}

void CheckPhoneNumber(std::string_view number) {
  // The extra one is the plus sign. Fifteen digits fit easily in 64 bits, so the length sets the
  // limit and not the number type.
  Require(number.starts_with('+') && number.size() <= 1 + kMostPhoneDigits &&
              ParseNumber<uint64_t>(number.substr(1)),
          ErrCode::VUMS_INPUT_INVALID_FORMAT);
}

void CheckPassword(std::string_view password) {
  // Length is counted in UTF-16 units, not bytes: "é" counts as one and most emoji as two.
  Require(Utf16Length(password) >= kShortestPassword, ErrCode::VUMS_PASSWORD_TOO_SHORT);
  Require(Utf16Length(password) <= kLongestPassword, ErrCode::VUMS_PASSWORD_TOO_LONG);
  Require(HasAnyOf(password, '0', '9'), ErrCode::VUMS_PASSWORD_NUMBER_MISSING);
  Require(HasAnyOf(password, 'A', 'Z'), ErrCode::VUMS_PASSWORD_UPPERCASE_MISSING);
  Require(HasAnyOf(password, 'a', 'z'), ErrCode::VUMS_PASSWORD_LOWERCASE_MISSING);
}

}  // namespace tesslo::server
