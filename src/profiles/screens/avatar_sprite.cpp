/*
 * Finds an avatar's sprite by exact name, walking the sheet that Resources returns on each call
 * and stopping at the first match.
 */
#include "profiles/screens/avatar_sprite.h"

#include "content/bundles/resources.h"
#include "engine/render/sprite.h"

namespace tesslo {
namespace {

constexpr const char* kAvatarSheet = "Profile/g_ic_pa_chimg";

}  // namespace

std::shared_ptr<Sprite> AvatarSprite(std::string_view imageName) {
  for (const std::shared_ptr<Sprite>& sprite : Resources::LoadAll<Sprite>(kAvatarSheet)) {
    if (sprite->name == imageName) return sprite;
  }
  return nullptr;
}

}  // namespace tesslo
