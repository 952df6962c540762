/*
 * Reads, writes, lists, moves and deletes files through POSIX calls and std::filesystem, turning
 * most failures into a FileError by way of Fail. FileReplacement writes a temporary file beside
 * its target, and Commit renames it over the target, so that a reader finds either the old content
 * or the new. One that is dropped before Commit leaves the target as it was. A watch, when set, is
 * asked before content is written and can make the write fail.
 */
#include "engine/store/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <csignal>
#include <filesystem>
#include <utility>

namespace tesslo {
namespace {

namespace fs = std::filesystem;

/// Followed by the writer's process id, a dash and a unique end, so that what a killed process
/// left can be told from what a live one is still writing.
constexpr std::string_view kTemporaryPrefix = ".partial-";

// Made on first use, so that it is ready even for code that runs before main.
Files::WriteWatch& TheWatch() {
  static Files::WriteWatch watch;
  return watch;
}

// The default for `error` is read at the point of call, so nothing that may change errno should
// come between the failing call and this one.
[[noreturn]] void Fail(std::string_view verb, const std::string& path, int error = errno) {
  if (error == ENOSPC || error == EDQUOT) throw FileError(std::string(kDiskFull));
  throw FileError(
      fmt::format("cannot {} {}: {}", verb, path, std::generic_category().message(error)));
}

struct OpenFile {
  // Files created here are readable and writable by their owner only. O_CLOEXEC keeps the
  // descriptor out of programs that the process starts.
  OpenFile(const std::string& path, int flags)
      : descriptor(open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {}
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }

  const int descriptor;
};

std::string FolderOf(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? "." : folder.string();
}

void WriteAll(int descriptor, std::string_view bytes, const std::string& path) {
  while (!bytes.empty()) {
    // A write may take only part of the bytes: if 60 of 100 are written, the loop goes on with the
    // other 40. One that a signal interrupts is tried again.
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) Fail("write", path);
    if (written > 0) bytes.remove_prefix(written);
  }
}

std::vector<std::string> List(const std::string& folder, fs::file_type type) {
  std::vector<std::string> names;
  if (!Files::IsFolder(folder)) return names;
  std::error_code error;
  // A failing increment makes the iterator equal to `end`, so the loop stops and the error is
  // raised after it.
  for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
    std::string name = entry->path().filename();
    std::error_code vanished;
    // A crash can leave an unfinished replacement behind.
    if (entry->status(vanished).type() == type && !name.starts_with(kTemporaryPrefix)) {
      names.push_back(std::move(name));
    }
  }
  if (error) Fail("list", folder, error.value());
  std::ranges::sort(names);
  return names;
}

bool IsLeftOfAKilledWriter(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix)) return false;
  name.remove_prefix(kTemporaryPrefix.size());
  pid_t writer = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), writer);
  // Zero and negative ids are refused because kill would take them for process groups.
  if (error != std::errc() || end == name.data() || *end != '-' || writer <= 0) return false;
  // Signal 0 only asks whether the process exists. Just ESRCH proves that it is gone; EPERM would
  // mean that it lives under another user.
  return kill(writer, 0) != 0 && errno == ESRCH;
}

/// Lets the watch, if there is one, fail the write.
void ShowToWatch(const std::string& path) {
  if (!TheWatch()) return;
  if (const int error = TheWatch()(path)) Fail("write", path, error);
}

}  // namespace

// The temporary file shares the target's folder because rename cannot cross file systems.
FileReplacement::FileReplacement(std::string path)
    : path_(std::move(path)),
      temporaryPath_(fmt::format("{}/{}{}-XXXXXX", FolderOf(path_), kTemporaryPrefix, getpid())) {
  Files::MakeFolder(FolderOf(path_));
  // Replaces the X's in `temporaryPath_` with the real ending, so the member names the actual file
  // from here on.
  descriptor_ = mkostemp(temporaryPath_.data(), O_CLOEXEC);
  if (descriptor_ < 0) Fail("write", path_);
}

FileReplacement::~FileReplacement() {
  close(descriptor_);
  if (!temporaryPath_.empty()) unlink(temporaryPath_.c_str());
}

void FileReplacement::Write(std::string_view bytes) {
  // The watch is asked once for each replacement: at the first write, or in Commit when nothing
  // was written.
  if (!std::exchange(isWatched_, true)) ShowToWatch(path_);
  WriteAll(descriptor_, bytes, path_);
}

void FileReplacement::Commit() {
  if (!std::exchange(isWatched_, true)) ShowToWatch(path_);
  // The data must be on disk before the rename; the other way round, a crash could leave a cut or
  // empty file under the target's name.
  if (fdatasync(descriptor_) != 0) Fail("write", path_);
  if (rename(temporaryPath_.c_str(), path_.c_str()) != 0) Fail("replace", path_);
  // Tells the destructor that there is no temporary file left to remove.
  temporaryPath_.clear();
}

namespace Files {

void Watch(WriteWatch watch) { TheWatch() = std::move(watch); }

std::optional<std::string> Read(const std::string& path) {
  const OpenFile file(path, O_RDONLY);
  if (file.descriptor < 0) {
    // An absent file is an ordinary answer, as is a path that runs through something that is no
    // folder; other failures throw.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    Fail("read", path);
  }
  std::string bytes;
  // The size is only a hint. The loop reads to the end, so a file that grows meanwhile still comes
  // whole.
  bytes.reserve(Size(path));
  char buffer[1 << 16];
  while (const ssize_t count = read(file.descriptor, buffer, sizeof buffer)) {
    if (count < 0 && errno != EINTR) Fail("read", path);
    if (count > 0) bytes.append(buffer, count);
  }
  return bytes;
}

void Replace(const std::string& path, std::string_view bytes) {
  FileReplacement replacement(path);
  replacement.Write(bytes);
  replacement.Commit();
}

// Empty `bytes` still create a missing file, which Database uses to get one that only its owner
// can read.
void Append(const std::string& path, std::string_view bytes) {
  MakeFolder(FolderOf(path));
  const OpenFile file(path, O_WRONLY | O_CREAT | O_APPEND);
  if (file.descriptor < 0) Fail("write", path);
  ShowToWatch(path);
  WriteAll(file.descriptor, bytes, path);
}

void Move(const std::string& from, const std::string& to) {
  MakeFolder(FolderOf(to));
  if (rename(from.c_str(), to.c_str()) != 0) Fail("move", from);
}

void SetAside(const std::string& path) {
  if (!Exists(path)) return;
  const std::string aside = path + std::string(kSetAsideEnd);
  // Only the latest copy is kept aside. The earlier one has to go first, as rename does not
  // replace a folder that has content.
  RemoveFolder(aside);
  if (rename(path.c_str(), aside.c_str()) != 0) Fail("set aside", path);
}

bool Exists(const std::string& path) {
  std::error_code missing;
  // Looks at a link itself, so a dangling one exists here, though IsFile and IsFolder, which
  // follow links, deny it.
  return fs::exists(fs::symlink_status(path, missing));
}

bool IsFile(const std::string& path) {
  std::error_code missing;
  return fs::is_regular_file(path, missing);
}

bool IsFolder(const std::string& path) {
  std::error_code missing;
  return fs::is_directory(path, missing);
}

int64_t Size(const std::string& path) {
  std::error_code missing;
  const uintmax_t size = fs::file_size(path, missing);
  return missing ? 0 : static_cast<int64_t>(size);
}

void MakeFolder(const std::string& path) {
  if (IsFolder(path)) return;
  fs::path made;
  for (const fs::path& segment : fs::path(path)) {
    made /= segment;
    // For "a/b/c" this makes "a", "a/b" and "a/b/c" in turn. EEXIST is accepted, also when another
    // process was quicker.
    if (mkdir(made.c_str(), S_IRWXU) != 0 && errno != EEXIST) Fail("create", made);
  }
  // EEXIST does not tell a folder from a file, so a file standing in the way is caught here.
  if (!IsFolder(path)) Fail("create", path, ENOTDIR);
}

void Remove(const std::string& path) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) Fail("delete", path);
}

void RemoveFolder(const std::string& path) {
  std::error_code error;
  fs::remove_all(path, error);
  if (error) Fail("delete", path, error.value());
}

std::vector<std::string> ListFiles(const std::string& folder) {
  return List(folder, fs::file_type::regular);
}

std::vector<std::string> ListFolders(const std::string& folder) {
  return List(folder, fs::file_type::directory);
}

// An error ends the walk without being thrown, so some leftovers may stay until a later call.
// Files of writers that still run are kept.
void RemoveLeftovers(const std::string& folder) {
  std::error_code error;
  const auto options = fs::directory_options::skip_permission_denied;
  for (fs::recursive_directory_iterator entry(folder, options, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code vanished;
    if (entry->is_regular_file(vanished) &&
        IsLeftOfAKilledWriter(entry->path().filename().native())) {
      fs::remove(entry->path(), vanished);
    }
  }
}

bool IsSafeSegment(std::string_view name) {
  if (name.empty() || name == "." || name == ".." || name.size() > NAME_MAX) return false;
  // Taking each byte as unsigned lets UTF-8 names through; as signed values, their bytes would
  // fall below the space and be refused.
  return std::ranges::none_of(
      name, [](unsigned char c) { return c == '/' || c == '\\' || c < ' ' || c == '\x7f'; });
}

std::string Child(std::string_view folder, std::string_view name) {
  // Without this check, ".." would lead out of the folder, and a name that starts with a slash
  // would replace it altogether.
  if (!IsSafeSegment(name)) throw FileError(fmt::format("not a usable name inside {}", folder));
  return fs::path(folder) / name;
}

}  // namespace Files
}  // namespace tesslo
