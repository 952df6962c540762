/// Results of slow conversions, filed under the digest of all that went into them. Any number of
/// builds may share one folder at the same time, and it may be deleted whenever none runs.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>

namespace tesslo {

class Cache {
 public:
  explicit Cache(std::string folder) : folder_(std::move(folder)) {}

  /// "tesslo" in the user's cache folder.
  static std::string DefaultFolder();

  /// A `recipe` starts with its converter's name and version, and holds every input.
  std::optional<std::string> Find(std::string_view recipe) const;
  bool Has(std::string_view recipe) const;
  void Store(std::string_view recipe, std::string_view bytes);
  std::string Get(std::string_view recipe, const std::function<std::string()>& make);

  int StoredCount() const { return storedCount_; }

 private:
  std::string FileOf(std::string_view recipe) const;

  std::string folder_;
  std::atomic<int> storedCount_ = 0;
};

}  // namespace tesslo
