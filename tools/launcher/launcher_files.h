/// What the launcher app leaves in the family's shared folder before it opens this app: the
/// signed-in account's session, the kid profiles it holds on the device, the profiles deleted
/// there, and the kids' play logs and merge records; and the message it hands over when it opens
/// the app.
#pragma once

#include <string>

namespace tesslo::launcher {

enum class Edition { Durnwick, Korea };

struct LauncherSetUp {
  /// The app's data dir.
  std::string dataDir;
  Edition edition = Edition::Durnwick;
  /// The kid that the message asks for; empty for a message without a kid.
  std::string profileId;
  /// Writes the message alone, as the launcher does when it brings the running app to the front.
  bool messageOnly = false;
  /// Writes the kids and their data again, although the launcher signed in here before.
  bool reset = false;
  /// The message names the account too, as when the launcher signs in; without it, only the kid.
  bool withAccount = false;
};

/// Throws FileError.
void WriteLauncherFiles(const LauncherSetUp& setUp);
/// Replaces the message that the app takes at its start, or when it comes to the front again.
void HandMessage(const LauncherSetUp& setUp);

}  // namespace tesslo::launcher
