/// The sibling apps' data of every kid of the account, fetched at the end of a sync and cached as
/// one JSON file per app under the account's folder (see user_data_paths.h).
#pragma once

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "profiles/sync/user_data_paths.h"
#include "service/messages/profile_messages.h"
#include "shell/global_state_data.h"

namespace tesslo::UserDataSaver {

/// Fetches in batches of the master limit and writes the four files. Takes the entries of
/// `serverProfiles` as it goes.
Task Save(std::vector<Profile> serverProfiles);
/// Writes nothing, and logs, for an empty text. Throws FileError.
void SaveJson(const std::string& json, std::string_view fileName);
template <class Record>
void SaveAsJson(const Record& record, std::string_view fileName) {
  SaveJson(ToJson(record), fileName);
}
/// The text of a cached file of the account signed in now; none when there is no file.
std::optional<std::string> ReadText(std::string_view fileName);
/// This app's cached file, or none when there is none or it holds no valid record, which is
/// logged.
template <class Record>
std::optional<Record> ReadDataOrNull() {
  const std::optional<std::string> text = ReadText(CommonGlobalStateData::appIdentificationMid);
  if (!text) return std::nullopt;
  Log::Warning("UserDataSaver Read : {}", *text);
  std::string error;
  std::optional<Record> record = ReadCached<Record>(*text, &error);
  if (!record) Log::Warning("UserDataSaver Read : not a record, {}", error);
  return record;
}
void DeleteData();
void ShowDnsFailureMessagebox();
/// Ids per request, from the master constants on first use.
int ProfileNumberLimit();

}  // namespace tesslo::UserDataSaver
