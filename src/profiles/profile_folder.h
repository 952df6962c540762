/// A folder of profile files, one line each, with the journal of the profiles that were deleted on
/// this device. What cannot be read is logged, skipped and left alone. Writing throws FileError.
#pragma once

#include <optional>

#include "profiles/profile_info.h"

namespace tesslo {

class ProfileFolder {
 public:
  /// These hold the id of the current profile, for the launcher's other apps.
  static constexpr const char* kSignedOutCurrentFile = "CurrentProfileLogOut.data";
  static constexpr const char* kSignedInCurrentFile = "CurrentProfileLogin.data";

  explicit ProfileFolder(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

  /// Whether an id from outside can name a profile file.
  static bool CanHold(const std::string& id);
  /// Without its line end; empty when the file is missing or unreadable.
  static std::string FirstLineOf(const std::string& file);

  /// From here and from the folders below. None when there is not even a journal.
  std::optional<std::vector<ProfileInfo>> Load() const;
  void Save(const ProfileInfo& profile) const;
  void Delete(const std::string& id) const;

  void AppendToJournal(const std::string& line) const;
  /// Oldest first; none when there is no journal.
  std::optional<std::vector<ProfileInfo>> ReadJournal() const;
  void DeleteJournal() const;

 private:
  std::string JournalPath() const;

  std::string path_;
};

}  // namespace tesslo
