/// The checks and formats that the account pages share: the password rule, the phone number form,
/// the spacing of a calling code and the text that one page hands the next.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tesslo {

/// What the password rule says of an entry and its repetition. The numbers are stable: each has
/// its message key.
enum class PasswordVerdict {
  Acceptable = -1,
  NotMatching = 0,
  TooShort = 1,
  NoSpecialCharacter = 2,
  NoDigit = 3,
  NoCapitalLetter = 4,
  NoSmallLetter = 5,
  SameAsPrevious = 6,
};

/// The first rule that the entry breaks, in a fixed order; only ASCII digits and letters count,
/// and any other character is allowed.
PasswordVerdict PasswordCheck(std::string_view pass, std::string_view rePass);
/// The text key for a verdict's number; empty for "acceptable" and for any unknown number.
std::string_view PasswordErrorKey(int verdict);

/// International form: a plus sign, a digit 1 to 9 and 1 to 14 more digits, nothing else.
bool IsValidPhoneNumber(std::string_view phoneNumber);

/// For display: a space after the plus sign and the first of `callingCodes` found at the start.
std::string AddSpaceAfterCountryCode(const std::string& text, std::span<const int> callingCodes);

/// What the pages pass on: "<user>" or "<user>;<account id>".
struct PassingData {
  std::string user;
  /// Empty when the text carries none.
  std::string accountId;
};
PassingData SplitPassingData(std::string_view data);

}  // namespace tesslo
