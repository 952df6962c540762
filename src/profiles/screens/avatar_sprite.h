/// The picture of a kid's avatar, by the image name that the profile holds.
#pragma once

#include <memory>
#include <string_view>

namespace tesslo {

class Sprite;

/// None for a name that the avatar sheet lacks.
std::shared_ptr<Sprite> AvatarSprite(std::string_view imageName);

}  // namespace tesslo
