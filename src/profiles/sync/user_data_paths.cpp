/*
 * Builds the cache paths by nesting: FilePath takes its folder from SessionFolder, so the digest
 * of the session picks the folder for each file.
 */
#include "profiles/sync/user_data_paths.h"

#include <fmt/format.h>

#include "engine/store/digest.h"

namespace tesslo::UserDataSaver {

std::string RootPath(std::string_view persistentFolder, std::string_view appDataRoot) {
  return fmt::format("{}/{}/{}/", persistentFolder, appDataRoot, USER_DATA);
}

std::string SessionFolder(std::string_view rootPath, std::string_view session) {
  // A root from RootPath already ends in a slash; the doubled one names the same folder.
  return fmt::format("{}/{}/", rootPath, ToHex(Sha256(session)));
}

std::string FilePath(std::string_view rootPath, std::string_view session, std::string_view name) {
  return fmt::format("{}/{}.{}", SessionFolder(rootPath, session), name, extension);
}

}  // namespace tesslo::UserDataSaver
