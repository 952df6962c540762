/// Writes what passes the log into JSON arrays in the folder "DebugLog" of the app's data: a file
/// for each run that logs anything, and a further one each time a file has reached its size.
/// Only the newest few files are kept, so that a run that logs without end fills no disk.
#pragma once

#include <cstdint>

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace tesslo {

class FileDebugLog : public Component {
 public:
  /// A file that would grow past this is closed, and the line begins the next one.
  static constexpr int64_t kMostBytes = int64_t{512} * 1024;
  /// The files kept in the folder, this run's and earlier runs' together.
  static constexpr size_t kMostFiles = 4;

  TESSLO_DESCRIBE(FileDebugLog, (Component))

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Write(const LogMessage& message);
  void Begin(const std::string& entry);
  void Close();
  void RemoveOldest() const;

  std::string folder_;
  std::string path_;
  /// The files this run has begun, less one: it numbers those begun in the same second.
  int part_ = 0;
  int count_ = 0;
  int64_t bytes_ = 0;
};

}  // namespace tesslo
