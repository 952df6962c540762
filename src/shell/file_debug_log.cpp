#include "shell/file_debug_log.h"

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "shell/global_state_data.h"

namespace tesslo {
namespace {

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

}  // namespace

void FileDebugLog::OnEnable() {
  path_ = fmt::format("{}/{}/DebugLog/DebugLog.{}.json", Storage::PersistentFolder(),
                      CommonGlobalStateData::AppDataRootFolder(), TimeStamp());
  count_ = 0;
  Log::Messages().Add(this, &FileDebugLog::Write);
}

void FileDebugLog::Write(const LogMessage& message) {
  const std::string entry =
      ToJson(LogJSON{TypeName(message.level), TimeStamp(), message.text, message.origin});
  count_ == 0 ? Files::Replace(path_, "[\n" + entry) : Files::Append(path_, ",\n" + entry);
  ++count_;
}

void FileDebugLog::OnDisable() {
  Log::Messages().Remove(this);
  if (count_ > 0) Files::Append(path_, "\n]\n");
}

}  // namespace tesslo
