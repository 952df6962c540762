/// Files and folders. Whatever is written is for its owner's eyes only, and a file is replaced
/// whole or not at all. Failures throw FileError.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tesslo {

/// The whole message of a failure for lack of space. Callers match on it.
inline constexpr std::string_view kDiskFull = "Disk full";

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  bool IsDiskFull() const { return what() == kDiskFull; }
};

/// The next content of a file, for when it comes in pieces. Until Commit the old file stays as it
/// is; without Commit nothing is left behind.
class FileReplacement {
 public:
  /// Makes the folders that are missing.
  explicit FileReplacement(std::string path);
  FileReplacement(const FileReplacement&) = delete;
  ~FileReplacement();

  void Write(std::string_view bytes);
  void Commit();

 private:
  std::string path_;
  std::string temporaryPath_;
  int descriptor_ = -1;
  bool isWatched_ = false;
};

namespace Files {

/// Sees each write of bytes before it happens, by the path that it is for: each replacement,
/// however many pieces it comes in, and each append. An answer other than 0 is an errno with which
/// the write then fails, as the system's own would. For tests that count the writes of a journey or
/// fill the disk at one of them; main thread only.
using WriteWatch = std::function<int(const std::string& path)>;
/// An empty watch ends the watching.
void Watch(WriteWatch watch);

/// None when there is no such file.
std::optional<std::string> Read(const std::string& path);
/// These three make the folders that are missing.
void Replace(const std::string& path, std::string_view bytes);
void Append(const std::string& path, std::string_view bytes);
void Move(const std::string& from, const std::string& to);

/// Moves whatever stands at `path`, a damaged file or a folder in a file's place, out of the way
/// of the next write, to `path` + kSetAsideEnd, where it stays for support in place of an earlier
/// one. Nothing when there is nothing there.
void SetAside(const std::string& path);
inline constexpr std::string_view kSetAsideEnd = ".damaged";

/// Whether anything, a file, a folder or a link, stands at `path`.
bool Exists(const std::string& path);
bool IsFile(const std::string& path);
bool IsFolder(const std::string& path);
/// 0 when there is no such file.
int64_t Size(const std::string& path);

void MakeFolder(const std::string& path);
/// Both do nothing when it is already gone.
void Remove(const std::string& path);
void RemoveFolder(const std::string& path);

/// The names directly inside a folder, sorted; none when the folder is missing.
std::vector<std::string> ListFiles(const std::string& folder);
std::vector<std::string> ListFolders(const std::string& folder);

/// Removes, here and in every folder below, what replacements left unfinished when their process
/// was killed. Those of a process that still runs are left alone, since it may yet finish them.
void RemoveLeftovers(const std::string& folder);

/// Whether a name from outside can stand as one path segment: not empty, "." or "..", not too long,
/// and without slashes or control characters.
bool IsSafeSegment(std::string_view name);
/// `folder`/`name`. Throws unless `name` is a safe segment.
std::string Child(std::string_view folder, std::string_view name);

}  // namespace Files
}  // namespace tesslo
