#include "engine/store/keyring.h"

#include <libsecret/secret.h>

#include <future>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/files.h"

namespace tesslo {
namespace {

constexpr int kBusTimeoutMilliseconds = 1000;
constexpr const char* kPathAttribute = "path";
const SecretSchema kSchema = {"app.tesslo.Credentials",
                              SECRET_SCHEMA_NONE,
                              {{kPathAttribute, SECRET_SCHEMA_ATTRIBUTE_STRING}}};

/// Asks without starting a bus or a service, either of which can hang for many seconds.
bool IsSecretServiceRunning() {
  const std::string userBus = std::string(g_get_user_runtime_dir()) + "/bus";
  if (!g_getenv("DBUS_SESSION_BUS_ADDRESS") && !g_file_test(userBus.c_str(), G_FILE_TEST_EXISTS)) {
    return false;
  }
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  g_autoptr(GVariant) owner = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner",
      g_variant_new("(s)", "org.freedesktop.secrets"), nullptr, G_DBUS_CALL_FLAGS_NONE,
      kBusTimeoutMilliseconds, nullptr, nullptr);
  return owner != nullptr;
}

std::string LookUp(const std::string& path) {
  if (!IsSecretServiceRunning()) return {};
  char* secret = secret_password_lookup_sync(&kSchema, nullptr, nullptr, kPathAttribute,
                                             path.c_str(), nullptr);
  std::string text = secret ? secret : "";
  secret_password_free(secret);
  return text;
}

bool Keep(const std::string& path, const std::string& text) {
  return IsSecretServiceRunning() &&
         secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, "Tesslo sign-in",
                                    text.c_str(), nullptr, nullptr, kPathAttribute, path.c_str(),
                                    nullptr);
}

/// The file exists only when the last save missed the keyring, so it is always the newer one.
class KeyringMedium : public StoreMedium {
 public:
  explicit KeyringMedium(std::string path) : path_(std::move(path)), file_(MakeFileMedium(path_)) {
    // Read from the keyring, a folder in the file's place would never be set aside, and each save
    // would fail to remove it.
    if (Files::Exists(path_) && !Files::IsFile(path_)) {
      Log::Error("Stored settings are unreadable and start empty: {} is no file", path_);
      Guarded("settings", [this] { file_->SetAside(); });
    }
    if (Files::IsFile(path_)) return;
    std::packaged_task lookUp(LookUp);
    fromKeyring_ = lookUp.get_future();
    // Detached, so that an unanswered unlock prompt cannot keep the app from quitting.
    std::thread(std::move(lookUp), path_).detach();
  }

  std::string Load() override { return fromKeyring_.valid() ? fromKeyring_.get() : file_->Load(); }
  void SetAside() override { file_->SetAside(); }

  void Save(const std::string& text) override {
    if (Keep(path_, text)) {
      Files::Remove(path_);
    } else {
      file_->Save(text);
    }
  }

 private:
  std::string path_;
  std::unique_ptr<StoreMedium> file_;
  std::future<std::string> fromKeyring_;
};

}  // namespace

std::unique_ptr<StoreMedium> MakeKeyringMedium(std::string path) {
  return std::make_unique<KeyringMedium>(std::move(path));
}

}  // namespace tesslo
