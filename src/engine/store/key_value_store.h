/// Strings, integers and floats by key, written whenever one changes. The preferences and the
/// credentials are each one of these; see storage.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tesslo {

/// Where a store keeps its text.
class StoreMedium {
 public:
  virtual ~StoreMedium() = default;
  /// Empty when nothing has been saved.
  virtual std::string Load() = 0;
  virtual void Save(const std::string& text) = 0;
  /// Keeps what could not be loaded out of the way of the next save.
  virtual void SetAside() = 0;
  /// Whether a save that the medium took is still waiting to be written.
  virtual bool IsWaiting() const { return false; }
};

std::unique_ptr<StoreMedium> MakeFileMedium(std::string path);

/// Loads on first use. Never throws: a failed load or save is logged, and the values live on in
/// memory until a save succeeds.
class KeyValueStore {
 public:
  explicit KeyValueStore(std::unique_ptr<StoreMedium> medium) : medium_(std::move(medium)) {}

  /// A key that is missing or holds another type gives the fallback.
  std::string GetString(std::string_view key, const std::string& fallback = {});
  int GetInt(std::string_view key, int fallback = 0);
  float GetFloat(std::string_view key, float fallback = 0);
  bool Has(std::string_view key);

  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void Remove(std::string_view key);
  void Clear();

  /// Saves all that `changes` does in one write, so a crash keeps all of it or none.
  void Together(const std::function<void()>& changes);
  /// True while a change has not reached the medium, because its write failed (a full disk).
  bool IsUnsaved() const { return isChanged_ || medium_->IsWaiting(); }
  /// Tries again to save what a failed write left unsaved. True when nothing is left unsaved.
  bool SaveUnsaved();

  /// Runs when what was stored could not be read, so that the store started empty and the stored
  /// text was set aside.
  std::function<void()> onSetAside;

 private:
  using Value = std::variant<std::string, int, float>;
  using Values = std::map<std::string, Value, std::less<>>;

  Values& Loaded();
  template <class T>
  T Get(std::string_view key, const T& fallback);
  void Set(std::string_view key, Value value);
  void SaveChanges();

  std::unique_ptr<StoreMedium> medium_;
  Values values_;
  bool isLoaded_ = false;
  bool isChanged_ = false;
  bool isSaveHeld_ = false;
};

}  // namespace tesslo
