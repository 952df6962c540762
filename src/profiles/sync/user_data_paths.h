/// Where the cache of the sibling apps' data for an account lives, and how a cached file reads.
/// The folder is named by a digest of the session, so the secret itself never shows on disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"

namespace tesslo::UserDataSaver {

inline constexpr std::string_view USER_DATA = "UserData";
inline constexpr std::string_view extension = "data";

/// "{persistent}/{app data root}/UserData/".
std::string RootPath(std::string_view persistentFolder, std::string_view appDataRoot);
/// The account's folder under `rootPath`: the SHA-256 of the session in lower-case hex.
std::string SessionFolder(std::string_view rootPath, std::string_view session);
/// The file `name` of the account's folder.
std::string FilePath(std::string_view rootPath, std::string_view session, std::string_view name);

/// A cached record, or none when the text is not a valid record; `error` then says why, for the
/// caller's log.
template <class Record>
std::optional<Record> ReadCached(std::string_view text, std::string* error = nullptr) {
  try {
    return FromJson<Record>(text);
  } catch (const JsonError& failure) {
    if (error) *error = failure.what();
    return std::nullopt;
  }
}

}  // namespace tesslo::UserDataSaver
