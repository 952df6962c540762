#include "profiles/profile_folder.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/store/files.h"

namespace tesslo {
namespace {

constexpr const char* kExtension = ".profile";
constexpr const char* kJournalFile = "DeleteProfileInfos.profile";
constexpr const char* kReservedNames[] = {kJournalFile, ProfileFolder::kSignedOutCurrentFile,
                                          ProfileFolder::kSignedInCurrentFile};

bool IsReserved(std::string_view name) {
  return std::ranges::any_of(kReservedNames,
                             [&](auto reserved) { return Contains(name, reserved); });
}

/// Paths within `root`.
void ListProfileFiles(const std::string& root, const std::string& within,
                      std::vector<std::string>& found) {
  const std::string folder = root + within;
  for (const std::string& name : Files::ListFiles(folder)) {
    if (name.ends_with(kExtension)) found.push_back(fmt::format("{}/{}", within, name));
  }
  for (const std::string& name : Files::ListFolders(folder)) {
    ListProfileFiles(root, fmt::format("{}/{}", within, name), found);
  }
}

void AddIfWellFormed(std::string_view line, const std::string& file,
                     std::vector<ProfileInfo>& profiles) {
  if (ProfileInfo profile(line); profile.IsWellFormed()) {
    profiles.push_back(std::move(profile));
  } else {
    Log::Error("Skipped a malformed profile in {}", file);
  }
}

}  // namespace

bool ProfileFolder::CanHold(const std::string& id) {
  const std::string file = id + kExtension;
  return Files::IsSafeSegment(id) && Files::IsSafeSegment(file) && !IsReserved(file);
}

std::string ProfileFolder::FirstLineOf(const std::string& file) {
  std::string text;
  Guarded("reading a profile file", [&] { text = Files::Read(file).value_or(""); });
  return text.substr(0, text.find_first_of("\r\n"));
}

std::optional<std::vector<ProfileInfo>> ProfileFolder::Load() const {
  std::vector<std::string> files;
  Guarded("listing the profile files", [&] { ListProfileFiles(path_, "", files); });
  if (files.empty()) return std::nullopt;

  std::vector<ProfileInfo> profiles;
  for (const std::string& file : files) {
    if (!IsReserved(file)) AddIfWellFormed(FirstLineOf(path_ + file), path_ + file, profiles);
  }
  return profiles;
}

void ProfileFolder::Save(const ProfileInfo& profile) const {
  if (!profile.IsWellFormed()) throw FileError("a malformed profile cannot be saved");
  Files::Replace(Files::Child(path_, profile.profile_ID() + kExtension), profile.ToLine() + "\n");
}

void ProfileFolder::Delete(const std::string& id) const {
  if (CanHold(id)) Files::Remove(Files::Child(path_, id + kExtension));
}

std::string ProfileFolder::JournalPath() const { return Files::Child(path_, kJournalFile); }

void ProfileFolder::AppendToJournal(const std::string& line) const {
  const std::string journal = Files::Read(JournalPath()).value_or("");
  const bool isTorn = !journal.empty() && !journal.ends_with('\n');
  Files::Append(JournalPath(), (isTorn ? "\n" : "") + line + "\n");
}

std::optional<std::vector<ProfileInfo>> ProfileFolder::ReadJournal() const {
  const std::optional<std::string> journal = Files::Read(JournalPath());
  if (!journal) return std::nullopt;
  std::vector<ProfileInfo> deleted;
  for (const std::string& line : Split(*journal, '\n')) {
    if (!Trim(line).empty()) AddIfWellFormed(line, JournalPath(), deleted);
  }
  return deleted;
}

void ProfileFolder::DeleteJournal() const { Files::Remove(JournalPath()); }

}  // namespace tesslo
