/*
 * Holds the one open storage in a single optional: Open fills it, the accessors reach it through
 * Current, and the two save functions return quietly while it is empty. A second Open puts other
 * folders and stores in its place.
 */
#include "engine/store/storage.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/clock.h"
#include "engine/store/files.h"
#include "engine/store/keyring.h"
#include "engine/store/unsaved_writes.h"

namespace tesslo::Storage {
namespace {

struct OpenStorage {
  std::string dataDir;
  std::string persistentFolder;
  std::string package;
  KeyValueStore preferences;
  KeyValueStore credentials;
};

std::optional<OpenStorage> storage;

OpenStorage& Current() {
  if (!storage) throw std::logic_error("the storage is not open");
  return *storage;
}

}  // namespace

std::string DefaultDataDir() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // A relative or empty value is passed over; HOME=/home/u then gives /home/u/.local/share/tesslo.
  if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/tesslo";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/tesslo";
}

void Open(const std::string& dataDir, std::string_view package, StorageOptions options) {
  Files::MakeFolder(dataDir);
  // canonical throws for a path that does not exist, so MakeFolder comes first.
  const std::string root = std::filesystem::canonical(dataDir);
  // A start after a kill finds the unfinished downloads and saves of the killed run.
  Files::RemoveLeftovers(root);
  // Without this, a new store on the same path could load text kept for the old one, since
  // UnsavedWrites::Read prefers it to the file.
  UnsavedWrites::Reset();
  const std::string appFolder = Files::Child(root + "/Android/data", package);
  const std::string persistentFolder = appFolder + "/files";
  Files::MakeFolder(persistentFolder);
  const auto makeCredentialMedium = options.useKeyring ? MakeKeyringMedium : MakeFileMedium;
  storage = OpenStorage{root, persistentFolder, std::string(package),
                        KeyValueStore(MakeFileMedium(appFolder + "/preferences.json")),
                        KeyValueStore(makeCredentialMedium(appFolder + "/credentials.json"))};
  // The stores load on first use, so the handler is in place before a load can fail.
  storage->credentials.onSetAside = [] { CredentialsSetAside().Invoke(); };
}

Event<>& CredentialsSetAside() {
  static Event<> event;
  return event;
}

const std::string& DataDir() { return Current().dataDir; }
const std::string& PersistentFolder() { return Current().persistentFolder; }
const std::string& Package() { return Current().package; }
KeyValueStore& Preferences() { return Current().preferences; }
KeyValueStore& Credentials() { return Current().credentials; }

void SaveUnsaved() {
  if (!storage) return;
  // The stores go first, so that a newer text takes the place of the one kept for its path before
  // TryAgain writes.
  storage->preferences.SaveUnsaved();
  storage->credentials.SaveUnsaved();
  UnsavedWrites::TryAgain();
}

void SaveUnsavedEvery(double seconds) {
  static double lastTry = 0;
  if (!storage) return;
  const bool isWaiting = storage->preferences.IsUnsaved() || storage->credentials.IsUnsaved() ||
                         !UnsavedWrites::IsEmpty();
  if (!isWaiting) return;
  const double now = Clock::RealTime();
  // With `seconds` at 5 and a try at 100, calls before 105 do nothing.
  if (now - lastTry < seconds) return;
  lastTry = now;
  SaveUnsaved();
}

}  // namespace tesslo::Storage
