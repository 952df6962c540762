/*
 * Stores each value with two companions: the index of a random salt, and a digest over the value's
 * type, a private key, that salt and the value's text. A read rebuilds the digest and gives the
 * value only if the two agree, otherwise the caller's default. The store is picked from the key's
 * name in every function, so writes, reads and removals of one key meet in the same place.
 * Changing the suffixes, the salts or the digest's text makes values already stored read as
 * defaults.
 */
#include "shell/encrypted_player_prefs.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/store/digest.h"
#include "engine/store/storage.h"
#include "shell/app_settings.h"
#include "shell/config_idx.h"

namespace tesslo::EncryptedPlayerPrefs {
namespace {

constexpr const char* kCheckSuffix = "_encryption_check";
constexpr const char* kSaltSuffix = "_used_key";

KeyValueStore& StoreFor(std::string_view key) {
  using enum CONFIGIDX;
  // A key that names no CONFIGIDX gives an empty optional, which equals none of the three, so it
  // goes to the plain preferences.
  const std::optional<CONFIGIDX> index = EnumFromName<CONFIGIDX>(key);
  const bool isCredential = index == SESSION || index == SIGNIN_PASSWORD || index == GLOBAL_ACCOUNT;
  return isCredential ? Storage::Credentials() : Storage::Preferences();
}

/// A value as its record covers it.
struct Covered {
  Covered(int value) : type("int"), text(std::to_string(value)) {}
  // Floats are covered in whole thousandths, rounded down: 0.5 gives "500".
  Covered(float value) : type("float"), text(fmt::format("{}", std::floor(value * 1000))) {}
  Covered(std::string value) : type("string"), text(std::move(value)) {}

  // Part of the digest, so that the int 5 and the string "5" have different records.
  std::string_view type;
  std::string text;
};

const PreferenceSalts& Salts() { return AppSettings::Current().preferenceSalts; }

std::string Record(const Covered& value, int salt) {
  return ToHex(Md5(
      fmt::format("{}_{}_{}_{}", value.type, Salts().privateKey, Salts().keys[salt], value.text)));
}

template <class T>
void Set(void (KeyValueStore::*set)(std::string_view, T), const std::string& key, const T& value) {
  KeyValueStore& store = StoreFor(key);
  const int salt = Random::Int(0, static_cast<int>(Salts().keys.size()));
  // A value without its matching digest and salt index reads as the default, so the three are
  // written as one group.
  store.Together([&] {
    (store.*set)(key, value);
    store.SetString(key + kCheckSuffix, Record(value, salt));
    store.SetInt(key + kSaltSuffix, salt);
  });
}

/// `get` is one of the store's typed getters, whose fallback is taken by value or by reference.
template <class T, class Getter>
T Get(Getter get, const std::string& key, const T& defaultValue) {
  KeyValueStore& store = StoreFor(key);
  const T value = (store.*get)(key, T());
  const int salt = store.GetInt(key + kSaltSuffix);
  // The range is tested first because Record indexes the salts unchecked. An empty check text
  // never equals a digest, so a value without a record gives the default.
  const bool isSound = salt >= 0 && salt < std::ssize(Salts().keys) &&
                       store.GetString(key + kCheckSuffix) == Record(value, salt);
  return isSound ? value : defaultValue;
}

}  // namespace

void SetInt(const std::string& key, int value) { Set(&KeyValueStore::SetInt, key, value); }
void SetFloat(const std::string& key, float value) { Set(&KeyValueStore::SetFloat, key, value); }
void SetString(const std::string& key, const std::string& value) {
  Set(&KeyValueStore::SetString, key, value);
}

int GetInt(const std::string& key, int defaultValue) {
  return Get(&KeyValueStore::GetInt, key, defaultValue);
}

float GetFloat(const std::string& key, float defaultValue) {
  return Get(&KeyValueStore::GetFloat, key, defaultValue);
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
  return Get(&KeyValueStore::GetString, key, defaultValue);
}

bool HasKey(const std::string& key) { return StoreFor(key).Has(key); }

void DeleteKey(const std::string& key) {
  KeyValueStore& store = StoreFor(key);
  store.Together([&] {
    // The empty suffix stands for the value itself.
    for (const char* suffix : {"", kCheckSuffix, kSaltSuffix}) store.Remove(key + suffix);
  });
}

}  // namespace tesslo::EncryptedPlayerPrefs
