/// Where the app keeps things between runs: its folders, its preferences and its credentials.
#pragma once

#include "engine/core/event.h"
#include "engine/store/key_value_store.h"

namespace tesslo {

struct StorageOptions {
  /// Keeps credentials with the desktop's secret service where one runs. Only the real app sets it.
  bool useKeyring = false;
};

namespace Storage {

/// "tesslo" under the XDG data folder.
std::string DefaultDataDir();

/// Makes the folders, removes what killed runs left unfinished in them, and forgets what was open
/// before. Throws FileError. The functions below throw until it has been called.
void Open(const std::string& dataDir, std::string_view package, StorageOptions options = {});

/// Absolute, and like the next without a slash at the end.
const std::string& DataDir();
/// `<data dir>/Android/data/<package>/files`. The folder shared with the launcher is three levels
/// up, and so still inside the data dir.
const std::string& PersistentFolder();
const std::string& Package();

KeyValueStore& Preferences();
/// For passwords, sessions and tokens.
KeyValueStore& Credentials();
/// Raised when the stored credentials could not be read, were set aside and start empty, which
/// signs the parent out.
Event<>& CredentialsSetAside();

/// Tries again to save preferences, credentials and kept writes (unsaved_writes.h) whose last write
/// failed, as on a full disk:
/// at pause and quit, and now and then while something waits. Does nothing while none is open.
void SaveUnsaved();
/// Like the above, but only when `seconds` of real time have passed since the last try.
void SaveUnsavedEvery(double seconds);

}  // namespace Storage
}  // namespace tesslo
