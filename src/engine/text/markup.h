/// The tags that a text may hold: <b>, <i>, <color=#rrggbb>, <color=red> and <size=40>, each ended
/// by its closing tag or by the end of the text. Anything else in angle brackets is plain text.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace tesslo {

struct StyledCharacter {
  char32_t code = 0;
  /// Its position in the source, tags included.
  int index = 0;
  bool bold = false;
  bool italic = false;
  std::optional<Color> color;
  std::optional<float> size;
};

/// The characters outside the tags; all of them unless `readTags`.
std::vector<StyledCharacter> ParseMarkup(std::u32string_view source, bool readTags);

}  // namespace tesslo
