/*
 * Checks the text rules of the account screens: password verdicts and their message keys, phone
 * numbers, country codes, passed-on user data and the country search. The functions work on their
 * arguments alone, so the tests need no app fixture and mostly run through small tables placed at
 * the limits of a rule.
 */
#include "settings/account/account_rules.h"

#include <gmock/gmock.h>

#include "settings/account/country_code_popup.h"

namespace tesslo {
namespace {

using testing::ElementsAre;

TEST(PasswordCheck, TheFirstBrokenRuleWinsInItsOrder) {
  struct Case {
    const char* pass;
    const char* rePass;
    PasswordVerdict verdict;
  };
  // Apart from the mismatches, a row breaks one rule only. "Gard1" against "gard1" is also too
  // short, yet the mismatch is what gets reported. The shortest length is eight: "Gard3n!" has
  // seven characters and fails, "Garden12" has eight and passes.
  const Case cases[] = {
      {"Garden12", "Garden12", PasswordVerdict::Acceptable},
      // Symbols and spaces are allowed, and none is needed.
      {"Garden 12!?", "Garden 12!?", PasswordVerdict::Acceptable},
      // The repetition is compared before anything else, and case counts.
      {"Gard1", "gard1", PasswordVerdict::NotMatching},
      {"Garden12", "garden12", PasswordVerdict::NotMatching},
      {"Gard3n!", "Gard3n!", PasswordVerdict::TooShort},
      {"Gardening", "Gardening", PasswordVerdict::NoDigit},
      {"garden12", "garden12", PasswordVerdict::NoCapitalLetter},
      {"GARDEN12", "GARDEN12", PasswordVerdict::NoSmallLetter},
      // Only ASCII letters count.
      {"ÄÖÜgarden1", "ÄÖÜgarden1", PasswordVerdict::NoCapitalLetter},
      // Seven letters that take eight UTF-16 units.
      {"Gard3n😀", "Gard3n😀", PasswordVerdict::Acceptable},
  };
  for (const Case& check : cases) {
    EXPECT_EQ(PasswordCheck(check.pass, check.rePass), check.verdict) << check.pass;
  }
}

TEST(PasswordCheck, EachVerdictHasItsKeyAndOthersNone) {
  // Keys exist for the numbers 0 to 6. A number on either side, -1 or 7, gives an empty key
  // instead of reaching outside the table.
  EXPECT_EQ(PasswordErrorKey(0), "POPUP_NOT_MATCH_PASSWORD");
  EXPECT_EQ(PasswordErrorKey(2), "POPUP_NOT_SPECIALCHARACTER_PASSWORD");
  EXPECT_EQ(PasswordErrorKey(6), "POPUP_FAILED_PREVIOUS_PASSWORD");
  EXPECT_EQ(PasswordErrorKey(-1), "");
  EXPECT_EQ(PasswordErrorKey(7), "");
}

TEST(IsValidPhoneNumber, TakesOnlyTheInternationalForm) {
  // After the plus come digits without spaces or dashes, the first of them not 0, and at most 15:
  // the second number has exactly 15, and the refused one with 16 is one too long. A 0 after the
  // country code is kept.
  EXPECT_TRUE(IsValidPhoneNumber("+12"));
  EXPECT_TRUE(IsValidPhoneNumber("+123456789012345"));
  EXPECT_TRUE(IsValidPhoneNumber("+8201012345678"));
  for (const char* refused :
       {"+0123", "12345", "+1234567890123456", "+82 1012345678", "+82-10", "+", "", "+1a"}) {
    EXPECT_FALSE(IsValidPhoneNumber(refused)) << refused;
  }
}

TEST(AddSpaceAfterCountryCode, FollowsTheFirstCodeOfTheTable) {
  // The code is looked up in this list, not guessed from the number. For "+353861234567" the
  // entries 93, 1 and 82 do not fit the start and 353 does, so the space goes after "+353".
  const int codes[] = {93, 1, 82, 353};
  EXPECT_EQ(AddSpaceAfterCountryCode("+8201012345678", codes), "+82 01012345678");
  EXPECT_EQ(AddSpaceAfterCountryCode("+15555550100", codes), "+1 5555550100");
  EXPECT_EQ(AddSpaceAfterCountryCode("+353861234567", codes), "+353 861234567");
  // No known code, nothing to space, or a code that does not fit.
  EXPECT_EQ(AddSpaceAfterCountryCode("+4420123456", codes), "+4420123456");
  EXPECT_EQ(AddSpaceAfterCountryCode("", codes), "");
  // "+35" is only the beginning of 353, so the text stays as it is.
  EXPECT_EQ(AddSpaceAfterCountryCode("+35", codes), "+35");
}

TEST(SplitPassingData, GivesTheUserAndTheAccountIdWhenThereIsOne) {
  // The semicolon parts the two values. Without one, the whole text is the user and the account id
  // stays empty.
  const PassingData both = SplitPassingData("ada@example.com;acc-1");
  EXPECT_EQ(both.user, "ada@example.com");
  EXPECT_EQ(both.accountId, "acc-1");
  const PassingData userOnly = SplitPassingData("+15555550100");
  EXPECT_EQ(userOnly.user, "+15555550100");
  EXPECT_EQ(userOnly.accountId, "");
}

TEST(MatchingCountries, SearchesNamesWhateverTheCase) {
  const std::vector<CountryCodeInfo> all = {
      {"South Korea", "82"}, {"North Korea", "850"}, {"Côte d'Ivoire", "225"}, {"Kenya", "254"}};
  // The results are positions in the full list, in its order, not copies of the entries. The text
  // may stand anywhere in the name, and case is ignored beyond ASCII too, as "CÔTE" shows.
  EXPECT_THAT(MatchingCountries(all, "KOREA"), ElementsAre(0, 1));
  EXPECT_THAT(MatchingCountries(all, "korea"), ElementsAre(0, 1));
  EXPECT_THAT(MatchingCountries(all, "CÔTE"), ElementsAre(2));
  EXPECT_THAT(MatchingCountries(all, ""), ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(all[0].GetCountryCodeText(), "South Korea (+82)");
  EXPECT_EQ(CountryCodeInfo().GetCountryCode(), "");
}

}  // namespace
}  // namespace tesslo
