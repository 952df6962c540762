/// Odds and ends that the family's apps share: time stamps, pictures by name, opening other apps.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tesslo {

class Sprite;

namespace DefineUtil {

/// The first of exactly that name, or none.
std::shared_ptr<Sprite> GetSprite(std::span<const std::shared_ptr<Sprite>> sprites,
                                  std::string_view spriteName);
int64_t GetCurrUnixTimeMilliseconds();

bool HasInstalled(const std::string& identification);
/// Starts the app with the message, or else opens its store page and gives false.
bool OpenApplication(const std::string& identification, const std::string& message,
                     const std::string& googleUri, const std::string& appleUri);

}  // namespace DefineUtil
}  // namespace tesslo
