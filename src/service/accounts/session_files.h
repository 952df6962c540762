/// The folder and the files in which the apps of the launcher's family share a sign-in.
/// SessionSet::SaveSession writes them.
#pragma once

#include <string>

#include "engine/core/describe.h"

namespace tesslo {

/// The session pair as it stands in its file.
struct Session_Serializable {
  std::string session_data;
  std::string accId_data;

  TESSLO_DESCRIBE(Session_Serializable, (), session_data, accId_data)
};

/// Where the family keeps accounts and profiles, without a slash at the end.
std::string LauncherProfileFolder();
/// The folder in it that holds the session files, and a folder for each account.
std::string LauncherAccountFolder();

/// Makes the launcher's pair the global one, and stores it with the launcher's account record. A
/// file that is missing or unreadable counts as empty.
void LoadLauncherSessionFiles();

}  // namespace tesslo
