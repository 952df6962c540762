/*
 * Turns a profile into its line of text and back, and into the numbers that the service uses. A
 * line is split into fields without any check, so even a damaged one makes a record; IsWellFormed
 * tells them apart, and ProfileFolder asks it before it keeps or writes one. Numbers are parsed
 * from the text at each call, with a default where that fails.
 */
#include "profiles/profile_info.h"

#include <algorithm>

#include "engine/core/strings.h"
#include "profiles/profile_folder.h"

namespace tesslo {
namespace {

constexpr char kSeparator = ';';

template <class T>
bool IsEmptyOrNumber(std::string_view text) {
  return text.empty() || ParseNumber<T>(text);
}

}  // namespace

std::string ProfileInfo::AvatarName(int avatar) {
  return std::string(kAvatarPrefix) + std::to_string(avatar);
}

ProfileInfo::ProfileInfo(std::string_view line) {
  std::vector<std::string> pieces = Split(Trim(line), kSeparator);
  // Makes the pieces fit the array exactly: "a;b" gets five empty fields after its two, and pieces
  // beyond the seventh are dropped.
  pieces.resize(MAX_COUNT);
  std::ranges::move(pieces, fields_.begin());
}

ProfileInfo::ProfileInfo(std::string id, std::string image, Gender gender, std::string name,
                         std::string birthYear, int64_t createTime, int64_t updateTime)
    : fields_{std::move(id),
              std::move(image),
              EnumName(gender),
              std::move(name),
              std::move(birthYear),
              std::to_string(createTime),
              std::to_string(updateTime)} {}

ProfileInfo::Gender ProfileInfo::gender() const {
  return EnumFromName<Gender>(fields_[GENDER]).value_or(Gender::NONE);
}

std::string ProfileInfo::AvatarText() const {
  // "g_ic_pa_chimg_7" leaves "7". AvatarName(-1) leaves "-1", so having no picture also survives
  // the way there and back.
  return std::string(Trim(ReplaceAll(profileImage(), kAvatarPrefix, "")));
}

int ProfileInfo::profileImage_packet() const { return ParseNumber<int>(AvatarText()).value_or(-1); }
int ProfileInfo::birthYear_packet() const { return ParseNumber<int>(birthYear()).value_or(0); }

int64_t ProfileInfo::CreateTime_packet() const {
  return ParseNumber<int64_t>(CreateTime()).value_or(0);
}

int64_t ProfileInfo::UpdateTime_packet() const {
  return ParseNumber<int64_t>(UpdateTime()).value_or(0);
}

void ProfileInfo::SetUnlessEmpty(profileKey key, std::string text) {
  if (!text.empty()) fields_[key] = std::move(text);
}

void ProfileInfo::SetProfileGender(int gender) {
  for (const EnumEntry& entry : EnumEntries(Gender())) {
    // 2 stores "BOY"; 3 matches no entry and leaves the field as it was.
    if (entry.value == gender) fields_[GENDER] = entry.name;
  }
}

void ProfileInfo::SetProfileBirthYear(int birthYear) {
  if (birthYear >= 1) fields_[BIRTH] = std::to_string(birthYear);
}

void ProfileInfo::Parse(const Profile& profile) {
  // The setters skip empty values, so parsing into a filled record keeps its old id or name where
  // the message has none. The times are overwritten in any case.
  SetProfileId(profile.profId);
  SetProfileGender(profile.gender);
  SetProfileName(profile.profName);
  SetProfileBirthYear(profile.birthYear);
  SetSelectProfileImage(AvatarName(profile.avatar));
  SetCreateTime(profile.createTm);
  SetUpdateTime(profile.updateTm);
}

std::string ProfileInfo::ToLine() const {
  auto fields = fields_;
  // An empty or unknown gender is written as NONE; the record itself is unchanged, as this is a
  // copy.
  fields[GENDER] = EnumName(gender());
  for (std::string& field : fields) {
    // A name "A;B" left as it is would make eight pieces on reading: "B" would become the birth
    // year and the update time would be dropped.
    std::ranges::replace_if(
        field, [](char c) { return c == kSeparator || c == '\n' || c == '\r'; }, ' ');
  }
  // The separator is a single char without a terminator, so its length is given.
  return Join(fields, {&kSeparator, 1});
}

bool ProfileInfo::IsWellFormed() const {
  const std::string& id = profile_ID();
  // The constructor trims the line and ToLine blanks separators, so an id such as " a" would come
  // back as "a", a different profile.
  const bool idSurvivesLine = id == Trim(id) && id.find(kSeparator) == std::string::npos;
  return idSurvivesLine && ProfileFolder::CanHold(id) &&
         (fields_[GENDER].empty() || EnumFromName<Gender>(fields_[GENDER])) &&
         IsEmptyOrNumber<int>(AvatarText()) && IsEmptyOrNumber<int>(birthYear()) &&
         IsEmptyOrNumber<int64_t>(CreateTime()) && IsEmptyOrNumber<int64_t>(UpdateTime());
}

}  // namespace tesslo
