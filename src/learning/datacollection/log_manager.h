/// The gate that every learning event passes on its way to the queue, and the keeper of each kid's
/// play data on the device: a folder of play logs and a merge file, which the profile sync uploads.
/// Nothing here throws. A failure, or a profile id that cannot name a folder, is logged and gives
/// the empty answer.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

struct ChimsyDataForEmbed;
struct embed_ProfileDataMergeLocalReq;
struct FavsDataForEmbed;

class LogManager : public Component {
 public:
  using Lines = std::vector<std::string>;
  using Paths = std::vector<std::string>;
  using MergeRecord = embed_ProfileDataMergeLocalReq;

  /// None during a restart, and when a scene was opened on its own.
  static inline Ref<LogManager> instance;

  /// The intro's step for this manager, which has nothing to prepare.
  void OnInit() {}

  /// Queues one of the records of learning_event_messages.h. False when it was dropped.
  template <class Record>
  bool LogRecord(const Record& logData) const;

  // Play logs: one record a line. None is made while the storage is nearly full.

  /// Begins "<time>_<product>.recordData" in the profile's folder.
  void CreateLogFile(const std::string& profileId);
  /// Ends that file, which makes it a ".log".
  void FileClose();
  bool IsFileStream() const { return !logFilename_.empty(); }
  /// The path must lie in a profile's folder; a taken name gets a number. False when nothing was
  /// written, and then the lines' source must be kept.
  [[nodiscard]] bool WriteLogFile(const Lines& logs, const std::string& logFilePathForProfile);
  std::optional<Lines> ReadLogFile(const std::string& logFilePath) const;
  /// The path itself when it is free, else with "_1", "_2", ... after its extension.
  static std::string DuplicateFileNameCheck(const std::string& originFileName);
  static void DeleteFile(const std::string& path);
  /// A folder that still holds something stays.
  void DeleteFolder(const std::string& profileId);

  // Listings, as full paths.

  /// Each ends in its profile's id. None without a log root.
  static std::optional<Paths> GetProfileLogFolders();
  /// Makes logs of the files that were never ended. None when the folder is missing.
  static std::optional<Paths> GetProfileLogFiles(const std::string& logFolderPath);
  static Paths GetProfileAppDataFile(const std::string& logFolderPath);

  // The merge file. It never holds the session: a record that is read gets its account's present
  // one. A file that cannot be read as a record is set aside and counts as none.

  std::optional<MergeRecord> GetProfileAppDataLoad(const std::string& profileId) const;
  /// Empty unless the file can be read back.
  std::string GetProfileAppDataFilePath(const std::string& profileId) const;
  /// False when nothing was written.
  bool ProfileAppDataSave(const std::string& profileId, MergeRecord packet) const;
  bool SaveAppData(const std::string& profileId, MergeRecord packet) const;

  std::optional<std::vector<FavsDataForEmbed>> mergeDataBooksFavs(const std::string& id) const;
  std::optional<std::vector<FavsDataForEmbed>> mergeDataSongsFavs(const std::string& id) const;
  std::optional<std::vector<ChimsyDataForEmbed>> mergeDataChimsyLessons(
      const std::string& id) const;
  std::optional<std::vector<int>> mergeDataBlinkets(const std::string& id) const;
  /// 0 without a merge file, -1 while logging is off.
  int mergeDataBlinketsStar(const std::string& id) const;

  /// The parent's consent. While it is off no event is queued and no play data read or written.
  bool logEnabled = true;

  TESSLO_DESCRIBE(LogManager, (Component), logEnabled)

 private:
  void OnCreate() override;
  void OnPause() override { FileClose(); }
  void OnQuit() override { FileClose(); }
  void OnDestroy() override { FileClose(); }

  /// The path of the log that has been begun, without its extension.
  std::string logFilename_;
};

}  // namespace tesslo
