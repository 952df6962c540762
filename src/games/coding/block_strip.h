/// How the block game's palette and program slots are named, so that a dropped block finds its
/// slot and its meaning again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "games/coding/robo_turn.h"

namespace tesslo {

/// "Image/coding_block_{0}" with the block's name from the map's palette.
std::string BlockSpritePath(std::string_view block);
/// The block that a sprite of that name shows; none for any other sprite.
std::optional<roboDirection> BlockOfSprite(std::string_view spriteName);

/// "empty_{0}". Only slots have "empty" in their name.
std::string SlotName(int index);
/// The slot that an object of that name is; none when it is no slot.
std::optional<int> SlotIndexOf(std::string_view objectName);

}  // namespace tesslo
