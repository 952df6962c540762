/*
 * Decides what a touch or a filled form means, without touching any widget: values go in, and a
 * position, a gender, a list or a message key comes out. Names are examined as code points, not
 * bytes, so that Hangul and wide blanks are judged whole. The two form checks share the name and
 * detail rules but apply them in different orders.
 */
#include "profiles/screens/kid_form_rules.h"

#include "engine/core/strings.h"

namespace tesslo {
namespace {

// The range holds whole syllables; a lone letter such as U+3131 lies outside it and is refused.
constexpr char32_t kFirstHangulSyllable = 0xAC00;
constexpr char32_t kLastHangulSyllable = 0xD7A3;

bool IsBlank(char32_t point) {
  return point == ' ' || (point >= '\t' && point <= '\r') || point == 0x85 || point == 0xA0 ||
         point == 0x1680 || (point >= 0x2000 && point <= 0x200A) || point == 0x2028 ||
         point == 0x2029 || point == 0x202F || point == 0x205F || point == 0x3000;
}

bool IsNameCharacter(char32_t point) {
  if (IsBlank(point)) return true;
  if (point >= kFirstHangulSyllable && point <= kLastHangulSyllable) return true;
  // This must come before the cast: cut down to one byte, U+0141 would become 0x41 and pass as
  // "A".
  if (point >= 0x80) return false;
  const char c = static_cast<char>(point);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '|';
}

}  // namespace

int FloorMod(int value, int divisor) {
  // The remainder takes the sign of the value in C++: -1 % 6 is -1, which becomes 5. The divisor
  // must be positive.
  const int rest = value % divisor;
  return rest < 0 ? rest + divisor : rest;
}

int PositionAfterDrag(int position, float dragX) { return dragX < 0 ? position + 1 : position - 1; }

int PositionAfterTap(int position, float fromMiddle) {
  // The limit itself counts: 150 moves the row, 149 leaves it in place.
  if (fromMiddle >= kCarouselTapReach) return position + 1;
  if (fromMiddle <= -kCarouselTapReach) return position - 1;
  return position;
}

ProfileInfo::Gender GenderAfterClick(ProfileInfo::Gender current, ProfileInfo::Gender clicked) {
  using enum ProfileInfo::Gender;
  if (clicked == NONE || clicked == current) return NONE;
  if (current == NONE) return clicked;
  // Here both genders are set and differ, so the other one is the one clicked.
  return current == GIRL ? BOY : GIRL;
}

std::vector<int> BirthYearsOffered(int currentYear) {
  std::vector<int> years;
  // Both ends are included, so 2020 offers the eleven years from 2010 to 2020.
  for (int year = currentYear - kBirthYearsBack; year <= currentYear; ++year) years.push_back(year);
  return years;
}

std::string TrimmedName(std::string_view typed) {
  const std::u32string points = ToCodePoints(typed);
  size_t start = 0;
  while (start < points.size() && IsBlank(points[start])) ++start;
  // The end stops at the start, so a name of nothing but blanks gives an empty string, which
  // NameBreach then reports as NAME_EMPTY.
  size_t end = points.size();
  while (end > start && IsBlank(points[end - 1])) --end;
  return ToUtf8(std::u32string_view(points).substr(start, end - start));
}

bool HasOnlyNameCharacters(std::string_view name) {
  for (const char32_t point : ToCodePoints(name)) {
    if (!IsNameCharacter(point)) return false;
  }
  // An empty name passes here, which is why NameBreach tests for emptiness first.
  return true;
}

namespace {

// The keys are string literals, so the returned view outlives the call.
std::string_view NameBreach(const std::string& name) {
  if (name.empty()) return "NAME_EMPTY";
  if (!HasOnlyNameCharacters(name)) return "NO_SPECIAL_CHAR_PROFILE";
  return "";
}

std::string_view DetailBreach(const KidForm& form) {
  if (form.birthYear.empty()) return "PLEASE_ENTER_YOUR_BORN";
  if (!form.hasPicture) return "CHOOSE_AVATAR";
  return "";
}

}  // namespace

std::string_view CreateFormBreach(const KidForm& form,
                                  const std::function<bool(const std::string&)>& isTaken) {
  const std::string name = TrimmedName(form.typedName);
  if (const std::string_view breach = NameBreach(name); !breach.empty()) return breach;
  // The caller's lookup runs on the trimmed name, and not before its characters have passed.
  if (isTaken(name)) return "POPUP_DUPLICATED_NAME";
  return DetailBreach(form);
}

std::string_view EditFormBreach(const KidForm& form, const std::string& storedName,
                                const std::function<bool(const std::string&)>& isTaken) {
  const std::string name = TrimmedName(form.typedName);
  if (const std::string_view breach = NameBreach(name); !breach.empty()) return breach;
  // With both a missing year and a taken name, this form reports the year first, while the form
  // for a new kid reports the name.
  if (const std::string_view breach = DetailBreach(form); !breach.empty()) return breach;
  if (name != storedName && isTaken(name)) return "POPUP_DUPLICATED_NAME";
  return "";
}

}  // namespace tesslo
