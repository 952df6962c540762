#include "shell/file_debug_log.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

constexpr std::string_view kPrefix = "DebugLog.";
constexpr std::string_view kExtension = ".json";
constexpr std::string_view kOpening = "[\n";
constexpr std::string_view kSeparator = ",\n";
constexpr std::string_view kClosing = "\n]\n";

/// Type, time, line and where it came from.
struct LogJSON {
  std::string t;
  std::string tm;
  std::string l;
  std::string s;

  TESSLO_DESCRIBE(LogJSON, (), t, tm, l, s)
};

const char* TypeName(LogLevel level) {
  constexpr const char* kNames[] = {"Log", "Warning", "Error", "Exception"};
  return kNames[static_cast<int>(level)];
}

std::string TimeStamp() {
  return FormatTime(Clock::UnixMilliseconds(), "%Y.%m.%d.%H.%M.%S", TimeZone::Local);
}

bool IsLogFile(std::string_view name) {
  return name.starts_with(kPrefix) && name.ends_with(kExtension);
}

/// Named after the time it begins, and after the first with a number too, so that the names sort
/// in the order the files were begun.
std::string NewPath(const std::string& folder, int& part) {
  const std::string stem = fmt::format("{}/{}{}", folder, kPrefix, TimeStamp());
  while (true) {
    const std::string path = part == 0 ? fmt::format("{}{}", stem, kExtension)
                                       : fmt::format("{}_{:03}{}", stem, part, kExtension);
    ++part;
    if (!Files::IsFile(path)) return path;
  }
}

}  // namespace

void FileDebugLog::OnEnable() {
  folder_ = fmt::format("{}/{}/DebugLog", Storage::PersistentFolder(),
                        CommonGlobalStateData::AppDataRootFolder());
  path_.clear();
  count_ = 0;
  part_ = 0;
  Log::Messages().Add(this, &FileDebugLog::Write);
}

void FileDebugLog::Write(const LogMessage& message) {
  const std::string entry =
      ToJson(LogJSON{TypeName(message.level), TimeStamp(), message.text, message.origin});
  const auto size = static_cast<int64_t>(kSeparator.size() + entry.size() + kClosing.size());
  if (count_ > 0 && bytes_ + size > kMostBytes) Close();
  try {
    if (count_ == 0) return Begin(entry);
    Files::Append(path_, fmt::format("{}{}", kSeparator, entry));
    bytes_ += size - static_cast<int64_t>(kClosing.size());
    ++count_;
  } catch (const FileError&) {
    // As on a full disk. The line is on standard error; the next one begins a file of its own,
    // since this one may now end in half a line.
    count_ = 0;
  }
}

void FileDebugLog::Begin(const std::string& entry) {
  RemoveOldest();
  path_ = NewPath(folder_, part_);
  Files::Replace(path_, fmt::format("{}{}", kOpening, entry));
  bytes_ = static_cast<int64_t>(kOpening.size() + entry.size());
  count_ = 1;
}

void FileDebugLog::Close() {
  if (count_ == 0) return;
  count_ = 0;
  Guarded("closing the debug log", [this] { Files::Append(path_, kClosing); });
}

/// Makes room for one more file.
void FileDebugLog::RemoveOldest() const {
  std::vector<std::string> files = Files::ListFiles(folder_);
  std::erase_if(files, [](const std::string& name) { return !IsLogFile(name); });
  for (size_t i = 0; i + kMostFiles <= files.size(); ++i) Files::Remove(folder_ + "/" + files[i]);
}

void FileDebugLog::OnDisable() {
  Log::Messages().Remove(this);
  Close();
}

}  // namespace tesslo
