/// One child under the parent's account. Its fields are kept as the texts of its line in a profile
/// file; the `_packet` forms are the numbers that go over the wire.
#pragma once

#include <array>
#include <memory>

#include "service/messages/profile_messages.h"

namespace tesslo {

class ProfileInfo {
 public:
  enum class Gender { NONE, GIRL, BOY };
  TESSLO_DESCRIBE_NESTED_ENUM(Gender, NONE, GIRL, BOY)

  /// An avatar's picture is named by this and its number.
  static constexpr std::string_view kAvatarPrefix = "g_ic_pa_chimg_";
  static std::string AvatarName(int avatar);

  /// Fields that the line lacks are empty.
  explicit ProfileInfo(std::string_view line);
  explicit ProfileInfo(const Profile& profile) { Parse(profile); }
  /// Times are Unix milliseconds; an update time of 0 means never changed.
  ProfileInfo(std::string id, std::string image, Gender gender, std::string name,
              std::string birthYear, int64_t createTime, int64_t updateTime);

  const std::string& profile_ID() const { return fields_[PROFILE_KEY]; }
  const std::string& profileImage() const { return fields_[PROFILE_IMAGE]; }
  Gender gender() const;
  const std::string& name() const { return fields_[NAME]; }
  const std::string& birthYear() const { return fields_[BIRTH]; }
  const std::string& CreateTime() const { return fields_[CREATE_TIME]; }
  const std::string& UpdateTime() const { return fields_[UPDATE_TIME]; }

  /// -1 without a picture. The other numbers are 0 where their text is empty.
  int profileImage_packet() const;
  int gender_packet() const { return static_cast<int>(gender()); }
  int birthYear_packet() const;
  int64_t CreateTime_packet() const;
  int64_t UpdateTime_packet() const;

  /// These ignore an empty text, an unknown gender and a year below 1.
  void SetProfileId(std::string id) { SetUnlessEmpty(PROFILE_KEY, std::move(id)); }
  void SetSelectProfileImage(std::string image) { SetUnlessEmpty(PROFILE_IMAGE, std::move(image)); }
  void SetProfileName(std::string name) { SetUnlessEmpty(NAME, std::move(name)); }
  void SetProfileGender(int gender);
  void SetProfileBirthYear(int birthYear);
  void SetCreateTime(int64_t time) { fields_[CREATE_TIME] = std::to_string(time); }
  void SetUpdateTime(int64_t time) { fields_[UPDATE_TIME] = std::to_string(time); }
  void Parse(const Profile& profile);

  /// Without a line end. A ";" or a line break in a field is written as a space.
  std::string ToLine() const;
  /// The id can name a file, and gender, numbers and times are empty or readable.
  bool IsWellFormed() const;

  /// A request, or a Profile, with those of its fields filled that describe a kid.
  template <class Record>
  Record Fill() const {
    Record record;
    if constexpr (requires { record.profId; }) record.profId = profile_ID();
    record.profName = name();
    record.birthYear = birthYear_packet();
    record.gender = gender_packet();
    record.avatar = profileImage_packet();
    if constexpr (requires { record.createTm; }) record.createTm = CreateTime_packet();
    if constexpr (requires { record.updateTm; }) record.updateTm = UpdateTime_packet();
    return record;
  }

 private:
  /// In the order of a line.
  enum profileKey {
    PROFILE_KEY,
    PROFILE_IMAGE,
    GENDER,
    NAME,
    BIRTH,
    CREATE_TIME,
    UPDATE_TIME,
    MAX_COUNT
  };

  void SetUnlessEmpty(profileKey key, std::string text);
  std::string AvatarText() const;

  std::array<std::string, MAX_COUNT> fields_;
};

/// The manager hands out its own records, so a change to one is a change to its store.
using ProfilePtr = std::shared_ptr<ProfileInfo>;

}  // namespace tesslo
