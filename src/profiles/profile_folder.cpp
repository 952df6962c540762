/*
 * Stores each profile as one line in a file named by its id, and the deleted ones as lines of one
 * journal beside them. Loading also searches the folders below, while saving writes to the top
 * folder. Profile files and current-id files are read and written through UnsavedWrites, so a read
 * sees what still waits in memory; the journal is read and appended on disk directly. The names
 * used for the journal and the current ids are refused as profile files.
 */
#include "profiles/profile_folder.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/store/files.h"
#include "engine/store/unsaved_writes.h"

namespace tesslo {
namespace {

constexpr const char* kExtension = ".profile";
constexpr const char* kJournalFile = "DeleteProfileInfos.profile";
constexpr const char* kReservedNames[] = {kJournalFile, ProfileFolder::kSignedOutCurrentFile,
                                          ProfileFolder::kSignedInCurrentFile};

bool IsReserved(std::string_view name) {
  // Searches within the text, because Load passes paths such as "/a/DeleteProfileInfos.profile"
  // while CanHold passes a bare file name.
  return std::ranges::any_of(kReservedNames,
                             [&](auto reserved) { return Contains(name, reserved); });
}

/// Paths within `root`. A folder named as a profile file stands in one's place, and is listed
/// as well as searched.
void ListProfileFiles(const std::string& root, const std::string& within,
                      std::vector<std::string>& found) {
  // `within` is empty at the top and begins with a slash below it, so root "/p" with "/kid" gives
  // "/p/kid", and a file there is listed as "/kid/a.profile".
  const std::string folder = root + within;
  for (const std::string& name : Files::ListFiles(folder)) {
    if (name.ends_with(kExtension)) found.push_back(fmt::format("{}/{}", within, name));
  }
  for (const std::string& name : Files::ListFolders(folder)) {
    if (name.ends_with(kExtension)) found.push_back(fmt::format("{}/{}", within, name));
    ListProfileFiles(root, fmt::format("{}/{}", within, name), found);
  }
}

/// With those whose writes wait in memory, which are newer than any file.
std::vector<std::string> ListWithKept(const std::string& root) {
  std::vector<std::string> files;
  Guarded("listing the profile files", [&] { ListProfileFiles(root, "", files); });
  for (const std::string& kept : UnsavedWrites::KeptIn(root)) {
    // Cut to the form of the listed paths, or the search for duplicates would miss: root "/p" and
    // kept "/p/a.profile" give "/a.profile".
    std::string within = kept.substr(root.size());
    if (within.ends_with(kExtension) && std::ranges::find(files, within) == files.end()) {
      files.push_back(std::move(within));
    }
  }
  return files;
}

void AddIfWellFormed(std::string_view line, const std::string& file,
                     std::vector<ProfileInfo>& profiles) {
  if (ProfileInfo profile(line); profile.IsWellFormed()) {
    profiles.push_back(std::move(profile));
  } else {
    Log::Error("Skipped a malformed profile in {}", file);
  }
}

/// None when the file cannot be read at all, as when a folder stands in its place.
std::optional<std::string> ReadKept(const std::string& file) {
  try {
    // A missing file gives an empty text; only a FileError gives none.
    return UnsavedWrites::Read(file).value_or("");
  } catch (const FileError&) {
    return std::nullopt;
  }
}

std::string WithoutLineEnd(const std::string& text) {
  // Without a line end the search gives npos, and substr then returns the whole text.
  return text.substr(0, text.find_first_of("\r\n"));
}

void SetAside(const std::string& path) {
  Guarded("setting a damaged profile file aside", [&] { Files::SetAside(path); });
}

}  // namespace

bool ProfileFolder::CanHold(const std::string& id) {
  const std::string file = id + kExtension;
  // The file name is tested as well as the id: "DeleteProfileInfos" would otherwise become the
  // journal's own name.
  return Files::IsSafeSegment(id) && Files::IsSafeSegment(file) && !IsReserved(file);
}

std::string ProfileFolder::FirstLineOf(const std::string& file) {
  std::string text;
  Guarded("reading a profile file", [&] { text = UnsavedWrites::Read(file).value_or(""); });
  return WithoutLineEnd(text);
}

std::optional<std::string> ProfileFolder::CurrentIdIn(const std::string& file) {
  // Only when nothing is on disk and nothing waits in memory is the file missing. A folder passes
  // on to the damage check below.
  if (!Files::IsFile(file) && !Files::IsFolder(file) && !UnsavedWrites::IsKept(file)) return "";
  const std::string text = ReadKept(file).value_or("");
  // Every writer ends the line, so a file without its line end was cut short.
  const std::string id = WithoutLineEnd(text);
  // "ab" with its line end is 3 characters against an id of 2 and is accepted; a bare "ab" is 2
  // against 2 and is refused, as it may be the start of a longer id.
  if (text.size() > id.size() && CanHold(id)) return id;
  Log::Error("The current profile file {} is damaged and is set aside", file);
  SetAside(file);
  return std::nullopt;
}

std::optional<std::vector<ProfileInfo>> ProfileFolder::Load(std::vector<Damaged>* damaged) const {
  const std::vector<std::string> files = ListWithKept(path_);
  // The journal has the same extension and is listed too, so a folder that holds only the journal
  // gives an empty vector, not none.
  if (files.empty()) return std::nullopt;

  std::vector<ProfileInfo> profiles;
  for (const std::string& file : files) {
    if (IsReserved(file)) continue;
    const std::string path = path_ + file;
    const std::string line = WithoutLineEnd(ReadKept(path).value_or(""));
    const std::string name = file.substr(file.rfind('/') + 1);
    // "/kid/a.profile" has the name "a.profile"; 9 characters less the 8 of the extension leave
    // "a". Each listed name ends with the extension, so the subtraction cannot go below zero.
    const std::string id = name.substr(0, name.size() - std::string_view(kExtension).size());
    if (ProfileInfo profile(line); profile.IsWellFormed()) {
      // A readable record keeps the id in its line; the id from the file name serves only for
      // damaged files.
      profiles.push_back(std::move(profile));
    } else if (damaged && CanHold(id)) {
      damaged->push_back({id, line, path});
    } else {
      Log::Error("Skipped a malformed profile in {}", path);
    }
  }
  return profiles;
}

void ProfileFolder::Save(const ProfileInfo& profile) const {
  // Refused before anything is written, since the next Load would not accept the line.
  if (!profile.IsWellFormed()) throw FileError("a malformed profile cannot be saved");
  UnsavedWrites::ReplaceOrKeep(Files::Child(path_, profile.profile_ID() + kExtension),
                               profile.ToLine() + "\n");
}

void ProfileFolder::Replace(const Damaged& damaged, const ProfileInfo& rebuilt) const {
  // The order matters: the rebuilt profile may go to this very path, and setting aside afterwards
  // would move the new file away.
  SetAside(damaged.path);
  Save(rebuilt);
}

void ProfileFolder::Delete(const std::string& id) const {
  // Besides ids that cannot have a file, this stops "DeleteProfileInfos" from removing the
  // journal.
  if (!CanHold(id)) return;
  const std::string path = Files::Child(path_, id + kExtension);
  // A save that waits would bring the profile back.
  UnsavedWrites::Forget(path);
  Files::Remove(path);
}

std::string ProfileFolder::JournalPath() const { return Files::Child(path_, kJournalFile); }

std::string ProfileFolder::UsableJournalPath() const {
  const std::string journal = JournalPath();
  if (Files::IsFolder(journal)) {
    Log::Error("A folder stood in place of the deletion journal and is set aside");
    Files::SetAside(journal);
  }
  return journal;
}

void ProfileFolder::AppendToJournal(const std::string& line) const {
  const std::string journalPath = UsableJournalPath();
  const std::string journal = Files::Read(journalPath).value_or("");
  // If the last append was cut short, the new entry starts with a line end of its own. Otherwise
  // it would be joined to the torn one and both would be lost.
  const bool isTorn = !journal.empty() && !journal.ends_with('\n');
  Files::Append(journalPath, (isTorn ? "\n" : "") + line + "\n");
}

std::optional<std::vector<ProfileInfo>> ProfileFolder::ReadJournal() const {
  const std::optional<std::string> journal = Files::Read(UsableJournalPath());
  if (!journal) return std::nullopt;
  std::vector<ProfileInfo> deleted;
  for (const std::string& line : Split(*journal, '\n')) {
    // The text after the last line end is blank and is passed over quietly, not logged as
    // malformed.
    if (!Trim(line).empty()) AddIfWellFormed(line, JournalPath(), deleted);
  }
  return deleted;
}

void ProfileFolder::DeleteJournal() const { Files::Remove(JournalPath()); }

}  // namespace tesslo
