/*
 * Files each result under the SHA-256 of its recipe, so a recipe that differs in any byte misses
 * the old result and leads to a new one.
 */
#include "tools/pack/common/cache.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/store/digest.h"
#include "engine/store/files.h"

namespace tesslo {

std::string Cache::DefaultFolder() {
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  if (cacheHome && *cacheHome) return fmt::format("{}/tesslo", cacheHome);
  const char* home = std::getenv("HOME");
  return fmt::format("{}/.cache/tesslo", home ? home : ".");
}

std::string Cache::FileOf(std::string_view recipe) const {
  const std::string digest = ToHex(Sha256(recipe));
  // The first two hex digits become a subfolder, "ab12..." giving "ab/12...", which spreads the
  // files over at most 256 folders.
  return fmt::format("{}/{}/{}", folder_, digest.substr(0, 2), digest.substr(2));
}

std::optional<std::string> Cache::Find(std::string_view recipe) const {
  return Files::Read(FileOf(recipe));
}

bool Cache::Has(std::string_view recipe) const { return Files::IsFile(FileOf(recipe)); }

void Cache::Store(std::string_view recipe, std::string_view bytes) {
  Files::Replace(FileOf(recipe), bytes);
  ++storedCount_;
}

std::string Cache::Get(std::string_view recipe, const std::function<std::string()>& make) {
  if (std::optional<std::string> bytes = Find(recipe)) return std::move(*bytes);
  // Nothing is stored if this throws. Callers that miss at the same time each make the result.
  std::string bytes = make();
  Store(recipe, bytes);
  return bytes;
}

}  // namespace tesslo
