// A coding game's map file, read as each of its two kinds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "games/coding/map_file.h"

// Refusing such bytes is the reader's right answer, so a refusal needs no handling.
// NOLINTBEGIN(bugprone-empty-catch)
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const tesslo::BlockMapData map = tesslo::ParseBlockMap(text);
    tesslo::PaletteFits(map, 6);
    map.layout.RoboPosition(map.StartCell());
  } catch (const tesslo::MapError&) {
  }
  try {
    const tesslo::DragMapData map = tesslo::ParseDragMap(text);
    for (int index = 0; index < static_cast<int>(map.roboColors.size()); ++index) {
      map.RendererPosition(index);
    }
  } catch (const tesslo::MapError&) {
  }
  return 0;
}
// NOLINTEND(bugprone-empty-catch)
