/*
 * Looks up sprites by name, passes on the clock's time, and opens another app or, when that is not
 * installed, its store page.
 */
#include "shell/define_util.h"

#include "engine/core/clock.h"
#include "engine/render/sprite.h"
#include "shell/debug.h"
#include "shell/url_scheme_manager.h"

namespace tesslo::DefineUtil {

std::shared_ptr<Sprite> GetSprite(std::span<const std::shared_ptr<Sprite>> sprites,
                                  std::string_view spriteName) {
  for (const auto& sprite : sprites) {
    // Empty slots in the list are skipped, and the name must match in case too.
    if (sprite && sprite->name == spriteName) return sprite;
  }
  return nullptr;
}

int64_t GetCurrUnixTimeMilliseconds() { return Clock::UnixMilliseconds(); }

bool HasInstalled(const std::string& identification) {
  return !identification.empty() && UrlScheme::HasInstalled(identification);
}

bool OpenApplication(const std::string& identification, const std::string& message,
                     const std::string& googleUri, const std::string& appleUri) {
  // Without an identification, neither the app nor the store page is opened.
  if (identification.empty()) return false;
  if (HasInstalled(identification)) {
    Debug::Log("{} is installed. Open it!", identification);
    return UrlScheme::OpenLauncher(identification, message);
  }
  Debug::Log("{} is NOT installed.", identification);
  UrlScheme::OpenStorePage(googleUri, appleUri);
  // The app itself did not start, so this is false even though a store page was asked for.
  return false;
}

}  // namespace tesslo::DefineUtil
