/// A folder of profile files, one line each, with the journal of the profiles that were deleted on
/// this device. A profile file that cannot be read is handed back by its id, for its manager to
/// rebuild; a journal line that cannot be read is logged and skipped. What cannot be written is
/// kept in memory until it can be (UnsavedWrites), and reads see what is kept.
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
  /// The id that a current-profile file names; empty when it is missing. One that is damaged (no
  /// whole line, no id that can name a file, a folder in its place) is set aside and gives none.
  static std::optional<std::string> CurrentIdIn(const std::string& file);

  /// A profile file that cannot be read: its id, from its name, and what it holds.
  struct Damaged {
    std::string id;
    std::string line;
    std::string path;
  };

  /// From here and from the folders below. None when there is not even a journal. Files that
  /// cannot be read go to `damaged` when it is given, and are otherwise logged and skipped.
  std::optional<std::vector<ProfileInfo>> Load(std::vector<Damaged>* damaged = nullptr) const;
  /// Throws FileError only for a profile that cannot be written at all.
  void Save(const ProfileInfo& profile) const;
  /// In place of a damaged file, which is set aside for support.
  void Replace(const Damaged& damaged, const ProfileInfo& rebuilt) const;
  void Delete(const std::string& id) const;

  void AppendToJournal(const std::string& line) const;
  /// Oldest first; none when there is no journal.
  std::optional<std::vector<ProfileInfo>> ReadJournal() const;
  void DeleteJournal() const;

 private:
  std::string JournalPath() const;
  /// The journal's path, once a folder that stood in its place has been set aside.
  std::string UsableJournalPath() const;

  std::string path_;
};

}  // namespace tesslo
