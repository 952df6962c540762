/*
 * Checks the plain rules behind the kid forms by calling them directly, with no app or scene
 * running. Carousel positions, genders, the current year and the names in use all go in as
 * arguments, so every result depends on its inputs alone. The two form checks answer with a
 * message key, or with an empty string when no rule is broken.
 */
#include "profiles/screens/kid_form_rules.h"

#include <gmock/gmock.h>

#include "profiles/screens/gender_select.h"

namespace tesslo {
namespace {

using Gender = ProfileInfo::Gender;

TEST(KidFormRules, TheCarouselWrapsBothWaysAndMovesOneFriendAGesture) {
  // A position is unbounded and sits one behind its avatar among six: 5 gives (5 + 1) mod 6 = 0,
  // and -2 gives -1, which must wrap up to 5 and not stay negative.
  for (const auto& [position, avatar] :
       {std::pair(-1, 0), {4, 5}, {5, 0}, {-7, 0}, {-2, 5}, {-6, 1}, {11, 0}}) {
    EXPECT_EQ(AvatarAtPosition(position), avatar) << position;
  }
  EXPECT_EQ(kAvatarNames[AvatarAtPosition(-1)], "Wuzz");
  EXPECT_EQ(kAvatarNames[AvatarAtPosition(4)], "Nerrin");
  // Any drag to the left is the next friend, however long; anything else the one before.
  EXPECT_EQ(PositionAfterDrag(4, -900), 5);
  EXPECT_EQ(PositionAfterDrag(4, -1), 5);
  // A drag of zero is not to the left, so it steps back from 4 to 3.
  EXPECT_EQ(PositionAfterDrag(4, 0), 3);
  // A tap moves the carousel from 150 off the middle onwards, the limit included on both sides.
  for (const auto& [fromMiddle, position] :
       {std::pair(149.0f, 0), {150.0f, 1}, {-149.0f, 0}, {-150.0f, -1}, {0.0f, 0}}) {
    EXPECT_EQ(PositionAfterTap(0, fromMiddle), position) << fromMiddle;
  }
}

TEST(KidFormRules, ASecondTapOnTheChosenGenderClearsItAndTheOtherOneSwaps) {
  using enum Gender;
  EXPECT_EQ(GenderAfterClick(NONE, GIRL), GIRL);
  EXPECT_EQ(GenderAfterClick(GIRL, GIRL), NONE);
  EXPECT_EQ(GenderAfterClick(GIRL, BOY), BOY);
  EXPECT_EQ(GenderAfterClick(BOY, GIRL), GIRL);
  EXPECT_EQ(GenderAfterClick(BOY, NONE), NONE);
  // An index outside the titles, on either side, gives an empty title.
  EXPECT_EQ(GenderSelect::FindTitle(3), "");
  EXPECT_EQ(GenderSelect::FindTitle(-1), "");
}

TEST(KidFormRules, TheBirthYearsAreTheLastElevenOldestFirst) {
  const std::vector<int> years = BirthYearsOffered(2026);
  // Both ends count, so 2016 to 2026 makes eleven. The assertion stops the test before front() and
  // back() could touch an empty list.
  ASSERT_EQ(years.size(), 11u);
  EXPECT_EQ(years.front(), 2016);
  EXPECT_EQ(years.back(), 2026);
}

TEST(KidFormRules, TheFormsCheckTheirRulesInTheirOwnOrder) {
  // Compares exactly, which is why "mia" passes below while "Mia" is a duplicate.
  const auto taken = [](const std::string& name) { return name == "Mia" || name == "Leo"; };
  const KidForm good{.typedName = "  Ava  ", .birthYear = "2021", .hasPicture = true};
  struct Case {
    KidForm form;
    std::string_view create;
    std::string_view edit;
  };
  // The defaults are valid, so a case breaks only the rules whose fields it spells out.
  const auto with = [&](std::string name, std::string year = "2021", bool picture = true) {
    return KidForm{
        .typedName = std::move(name), .birthYear = std::move(year), .hasPicture = picture};
  };
  const Case cases[] = {
      {good, "", ""},
      {with("   "), "NAME_EMPTY", "NAME_EMPTY"},
      {with("Mary-Jo"), "NO_SPECIAL_CHAR_PROFILE", "NO_SPECIAL_CHAR_PROFILE"},
      {with("O'Neil"), "NO_SPECIAL_CHAR_PROFILE", "NO_SPECIAL_CHAR_PROFILE"},
      {with("Zoé"), "NO_SPECIAL_CHAR_PROFILE", "NO_SPECIAL_CHAR_PROFILE"},
      {with("Ava|2"), "", ""},
      {with("서연 2"), "", ""},
      {with("mia"), "", ""},
      {with("Mia"), "POPUP_DUPLICATED_NAME", "POPUP_DUPLICATED_NAME"},
      // A new kid is checked for duplicates first, a changed one for the year first.
      {with("Leo", ""), "POPUP_DUPLICATED_NAME", "PLEASE_ENTER_YOUR_BORN"},
      {with("Ava", ""), "PLEASE_ENTER_YOUR_BORN", "PLEASE_ENTER_YOUR_BORN"},
      {with("Ava", "2021", false), "CHOOSE_AVATAR", "CHOOSE_AVATAR"},
  };
  for (const Case& one : cases) {
    EXPECT_EQ(CreateFormBreach(one.form, taken), one.create) << one.form.typedName;
    EXPECT_EQ(EditFormBreach(one.form, "Ava", taken), one.edit) << one.form.typedName;
  }
  // A kid's own name, unchanged, is never a duplicate, though another kid has it too.
  EXPECT_EQ(EditFormBreach(with(" Mia"), "Mia", taken), "");
  // Only the outer whitespace goes, tabs and line breaks included; the space between the two words
  // stays.
  EXPECT_EQ(TrimmedName("\t Ava Rose \n"), "Ava Rose");
}

}  // namespace
}  // namespace tesslo
