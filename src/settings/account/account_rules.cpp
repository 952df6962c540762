/*
 * Offers functions that work on their arguments alone and keep nothing between calls but constant
 * tables and a compiled pattern. PasswordCheck gives a verdict, whose number PasswordErrorKey
 * turns into a text key. The others test a phone number, space it for display and split the text
 * handed between pages.
 */
#include "settings/account/account_rules.h"

#include <algorithm>
#include <array>
#include <regex>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

constexpr size_t kShortestPassword = 8;

// Indexed by the number of a PasswordVerdict, so the order must follow the enum: TooShort is 1 and
// finds POPUP_TOOSHORT_PASSWORD.
constexpr std::array<std::string_view, 7> kPasswordKeys = {
    "POPUP_NOT_MATCH_PASSWORD",
    "POPUP_TOOSHORT_PASSWORD",
    "POPUP_NOT_SPECIALCHARACTER_PASSWORD",
    "POPUP_NOT_NUMBER_PASSWORD",
    "POPUP_NOT_CAPITALLETTER_PASSWORD",
    "POPUP_NOT_SMALLLETTER_PASSWORD",
    "POPUP_FAILED_PREVIOUS_PASSWORD",
};

bool HasIn(std::string_view text, char first, char last) {
  return std::ranges::any_of(text, [=](char letter) { return letter >= first && letter <= last; });
}

}  // namespace

PasswordVerdict PasswordCheck(std::string_view pass, std::string_view rePass) {
  if (pass != rePass) return PasswordVerdict::NotMatching;
  // Counted as the service counts, in UTF-16 units.
  if (Utf16Length(pass) < kShortestPassword) return PasswordVerdict::TooShort;
  // Only the first failing is reported: "abcdefgh" given twice is NoDigit, though it lacks a
  // capital letter too.
  if (!HasIn(pass, '0', '9')) return PasswordVerdict::NoDigit;
  if (!HasIn(pass, 'A', 'Z')) return PasswordVerdict::NoCapitalLetter;
  if (!HasIn(pass, 'a', 'z')) return PasswordVerdict::NoSmallLetter;
  return PasswordVerdict::Acceptable;
}

std::string_view PasswordErrorKey(int verdict) {
  if (verdict < 0 || verdict >= static_cast<int>(kPasswordKeys.size())) return {};
  return kPasswordKeys[static_cast<size_t>(verdict)];
}

bool IsValidPhoneNumber(std::string_view phoneNumber) {
  // Compiled once, on the first call. "+12" is the shortest form that passes; "+012" fails at the
  // zero.
  static const std::regex kInternational(R"(^\+[1-9]\d{1,14}$)");
  return std::regex_match(phoneNumber.begin(), phoneNumber.end(), kInternational);
}

std::string AddSpaceAfterCountryCode(const std::string& text, std::span<const int> callingCodes) {
  if (text.empty()) return text;
  for (const int callingCode : callingCodes) {
    const std::string code = std::to_string(callingCode);
    // The plus sign and the code; a code as long as the text or longer never matches.
    if (code.size() + 1 > text.size()) continue;
    if (std::string_view(text).substr(0, code.size() + 1).find(code) == std::string_view::npos) {
      continue;
    }
    std::string spaced = text;
    // For code 82 the space goes in at place 3, so "+8210" becomes "+82 10".
    spaced.insert(code.size() + 1, " ");
    return spaced;
  }
  return text;
}

PassingData SplitPassingData(std::string_view data) {
  // Only the first semicolon splits: "a;b;c" gives the user "a" and the account id "b;c".
  const size_t separator = data.find(';');
  if (separator == std::string_view::npos) return {std::string(data), {}};
  return {std::string(data.substr(0, separator)), std::string(data.substr(separator + 1))};
}

}  // namespace tesslo
