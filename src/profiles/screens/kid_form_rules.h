/// The rules of the forms that make and change a kid: which avatar a carousel position shows, how
/// the carousel and the gender buttons answer a touch, which years the birth list offers, and which
/// names are acceptable. Plain values, so that the popups only apply them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "profiles/profile_info.h"

namespace tesslo {

/// The number of avatar pictures.
constexpr int kAvatarCount = 6;
/// What the carousel shows under each avatar; plain names, the same in every language.
constexpr std::string_view kAvatarNames[kAvatarCount] = {"Wuzz", "Lunka",  "Pemsy",
                                                         "Zurl", "Bibbet", "Nerrin"};

/// Never negative, for negative numbers too.
int FloorMod(int value, int divisor);
/// The avatar of a carousel cell.
inline int AvatarOfCell(int cell) { return FloorMod(cell, kAvatarCount); }
/// The avatar in the middle while the carousel stands at `position`: its second cell.
inline int AvatarAtPosition(int position) { return AvatarOfCell(position + 1); }

/// A drag ends: towards the left is the next avatar, anything else the one before.
int PositionAfterDrag(int position, float dragX);
/// How far from the middle a tap must land to move the carousel by one.
constexpr float kCarouselTapReach = 150;
/// A tap `fromMiddle` units to the right (negative: left) of the middle.
int PositionAfterTap(int position, float fromMiddle);

/// A second tap on the chosen gender clears it; a tap on the other one swaps.
ProfileInfo::Gender GenderAfterClick(ProfileInfo::Gender current, ProfileInfo::Gender clicked);

/// The birth years offered in `currentYear`, the oldest first.
std::vector<int> BirthYearsOffered(int currentYear);
constexpr int kBirthYearsBack = 10;

/// A name is at most this long, in UTF-16 units, as the field counts.
constexpr int kNameLimit = 20;
/// Without white space around it.
std::string TrimmedName(std::string_view typed);
/// Letters of the Latin alphabet, digits, Hangul syllables, white space and "|" only.
bool HasOnlyNameCharacters(std::string_view name);

/// What the form holds when the parent saves it. The name is as typed.
struct KidForm {
  std::string typedName;
  std::string birthYear;
  bool hasPicture = false;
};

/// The key of the first rule that a new kid's form breaks, or empty. `isTaken` says whether some
/// profile already has exactly that trimmed name.
std::string_view CreateFormBreach(const KidForm& form,
                                  const std::function<bool(const std::string&)>& isTaken);
/// The same for a change: the birth year is checked before duplicates, and an unchanged name is
/// never one.
std::string_view EditFormBreach(const KidForm& form, const std::string& storedName,
                                const std::function<bool(const std::string&)>& isTaken);

}  // namespace tesslo
