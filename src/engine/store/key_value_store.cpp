/*
 * Keeps typed settings in one map in memory and writes the whole map to a medium as JSON. Reads
 * and changes alike go through Loaded, which fills the map on first use. A change marks isChanged_
 * and ends in SaveChanges, which writes unless Together holds it back. The file medium hands saves
 * to UnsavedWrites, so a change may have left the store and still wait for the disk.
 */
#include "engine/store/key_value_store.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/store/files.h"
#include "engine/store/unsaved_writes.h"

namespace tesslo {
namespace {

// One map for each type, so that a value comes back as what it was set as: a float 2 is not read
// back as an int.
struct SavedValues {
  std::map<std::string, std::string> strings;
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;

  void Add(const std::string& key, const std::string& value) { strings[key] = value; }
  void Add(const std::string& key, int value) { ints[key] = value; }
  void Add(const std::string& key, float value) { floats[key] = value; }

  TESSLO_DESCRIBE(SavedValues, (), strings, ints, floats)
};

class FileMedium : public StoreMedium {
 public:
  explicit FileMedium(std::string path) : path_(std::move(path)) {}

  std::string Load() override {
    const std::optional<std::string> text = UnsavedWrites::Read(path_);
    // A save writes at least the braces, so an empty file is one that lost its text.
    if (text && text->empty()) throw FileError(fmt::format("{} is empty", path_));
    return text.value_or("");
  }
  // A save that cannot be written waits in memory and is told once, as every kept file's does.
  void Save(const std::string& text) override { UnsavedWrites::ReplaceOrKeep(path_, text); }
  void SetAside() override { Files::SetAside(path_); }
  bool IsWaiting() const override { return UnsavedWrites::IsKept(path_); }

 private:
  std::string path_;
};

}  // namespace

std::unique_ptr<StoreMedium> MakeFileMedium(std::string path) {
  return std::make_unique<FileMedium>(std::move(path));
}

KeyValueStore::Values& KeyValueStore::Loaded() {
  // Marked before the load, so that a failed one is not tried again and onSetAside can use the
  // store without starting a second.
  if (std::exchange(isLoaded_, true)) return values_;
  try {
    const std::string text = medium_->Load();
    const SavedValues saved = text.empty() ? SavedValues() : FromJson<SavedValues>(text);
    values_.insert(saved.strings.begin(), saved.strings.end());
    values_.insert(saved.ints.begin(), saved.ints.end());
    values_.insert(saved.floats.begin(), saved.floats.end());
  } catch (const std::exception& error) {
    Log::Error("Stored settings are unreadable and start empty: {}", error.what());
    Guarded("settings", [this] { medium_->SetAside(); });
    if (onSetAside) Guarded("settings", onSetAside);
  }
  return values_;
}

template <class T>
T KeyValueStore::Get(std::string_view key, const T& fallback) {
  const auto entry = Loaded().find(key);
  // Nothing is converted: after SetInt("a", 3), GetFloat("a", 1) gives 1, since get_if is null for
  // another type.
  const T* value = entry == values_.end() ? nullptr : std::get_if<T>(&entry->second);
  return value ? *value : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, const std::string& fallback) {
  return Get(key, fallback);
}

int KeyValueStore::GetInt(std::string_view key, int fallback) { return Get(key, fallback); }
float KeyValueStore::GetFloat(std::string_view key, float fallback) { return Get(key, fallback); }
bool KeyValueStore::Has(std::string_view key) { return Loaded().contains(key); }

void KeyValueStore::Set(std::string_view key, Value value) {
  // A new key starts as an empty string, so without isNew setting it to "" would look like no
  // change and not be saved.
  const auto [entry, isNew] = Loaded().try_emplace(std::string(key));
  isChanged_ |= isNew || entry->second != value;
  entry->second = std::move(value);
  SaveChanges();
}

void KeyValueStore::SetString(std::string_view key, std::string value) {
  Set(key, std::move(value));
}

void KeyValueStore::SetInt(std::string_view key, int value) { Set(key, value); }

void KeyValueStore::SetFloat(std::string_view key, float value) {
  // JSON has no way to write the others.
  Set(key, std::isfinite(value) ? value : 0.0f);
}

void KeyValueStore::Remove(std::string_view key) {
  isChanged_ |= Loaded().erase(std::string(key)) > 0;
  SaveChanges();
}

void KeyValueStore::Clear() {
  // Loaded has to run before the clear, or a later first read would bring the stored values back.
  isChanged_ |= !Loaded().empty();
  values_.clear();
  SaveChanges();
}

void KeyValueStore::Together(const std::function<void()>& changes) {
  // A nested call finds true here and puts true back, so that only the outermost one writes.
  const bool wasHeld = std::exchange(isSaveHeld_, true);
  Guarded("settings", changes);
  isSaveHeld_ = wasHeld;
  SaveChanges();
}

// Retries only what isChanged_ marks. Text that a file medium has waiting is left to
// UnsavedWrites::TryAgain, and the answer is false until it is written.
bool KeyValueStore::SaveUnsaved() {
  if (isChanged_ && !isSaveHeld_) SaveChanges();
  return !IsUnsaved();
}

void KeyValueStore::SaveChanges() {
  if (!isChanged_ || isSaveHeld_) return;
  SavedValues saved;
  for (const auto& [key, value] : values_) {
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): every key is set; the analyser guesses.
    std::visit([&](const auto& held) { saved.Add(key, held); }, value);
  }
  try {
    medium_->Save(ToJson(saved));
    // Not reached when Save throws, so the mark stays and the next change or SaveUnsaved tries
    // again.
    isChanged_ = false;
  } catch (const std::exception& error) {
    Log::Error("Settings were not saved: {}", error.what());
  }
}

}  // namespace tesslo
