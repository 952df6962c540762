/*
 * Builds sprite paths and slot names from fixed prefixes, and parses them back into a block or an
 * index, with nullopt for names that do not fit.
 */
#include "games/coding/block_strip.h"

#include <fmt/core.h>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

constexpr std::string_view kBlockSprite = "coding_block_";
constexpr std::string_view kSlot = "empty";

}  // namespace

std::string BlockSpritePath(std::string_view block) {
  return fmt::format("Image/{}{}", kBlockSprite, block);
}

std::optional<roboDirection> BlockOfSprite(std::string_view spriteName) {
  if (!spriteName.starts_with(kBlockSprite)) return std::nullopt;
  const std::optional<roboDirection> block =
      EnumFromName<roboDirection>(spriteName.substr(kBlockSprite.size()));
  // A sprite named for `none` counts as no block; an unknown name is already nullopt and passes
  // through below.
  if (block == roboDirection::none) return std::nullopt;
  return block;
}

std::string SlotName(int index) { return fmt::format("{}_{}", kSlot, index); }

std::optional<int> SlotIndexOf(std::string_view objectName) {
  if (!Contains(objectName, kSlot)) return std::nullopt;
  // The number starts after the first underscore: "empty_12" gives 12, while "empty" and "empty_x"
  // give nullopt.
  const size_t separator = objectName.find('_');
  if (separator == objectName.npos) return std::nullopt;
  const std::optional<int> index = ParseNumber<int>(objectName.substr(separator + 1));
  if (!index || *index < 0) return std::nullopt;
  return index;
}

}  // namespace tesslo
