/*
 * Packs padded rectangles onto square pages with stb_rect_pack, opening pages until none is left
 * over. SuitsAtlas is the precondition of LayOutAtlas: a size that does not fit an empty page
 * would stay in the waiting list and the loop would not end.
 */
#include "tools/pack/pictures/atlas_layout.h"

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>

namespace tesslo {

bool SuitsAtlas(glm::ivec2 size) {
  constexpr int kMaxArea = AtlasPage::kMaxSide * AtlasPage::kMaxSide / 4;
  // A side may have 1018 pixels, 1024 less both margins, and 512 by 512 is just within the area.
  return std::max(size.x, size.y) + 2 * AtlasPage::kMargin <= AtlasPage::kMaxSide &&
         size.x * size.y <= kMaxArea;
}

std::vector<AtlasPage> LayOutAtlas(std::span<const glm::ivec2> sizes) {
  std::vector<stbrp_rect> waiting;
  for (const glm::ivec2 size : sizes) {
    const glm::ivec2 padded = size + 2 * AtlasPage::kMargin;
    waiting.push_back({.id = static_cast<int>(waiting.size()), .w = padded.x, .h = padded.y});
  }
  std::vector<AtlasPage> pages;
  // As many nodes as the page is wide, so the packer need not round widths.
  std::vector<stbrp_node> nodes(AtlasPage::kMaxSide);
  while (!waiting.empty()) {
    stbrp_context context;
    stbrp_init_target(&context, AtlasPage::kMaxSide, AtlasPage::kMaxSide, nodes.data(),
                      AtlasPage::kMaxSide);
    stbrp_pack_rects(&context, waiting.data(), static_cast<int>(waiting.size()));
    AtlasPage& page = pages.emplace_back();
    for (const stbrp_rect& rect : waiting) {
      if (!rect.was_packed) continue;
      const glm::ivec2 corner(rect.x, rect.y);
      // Past the margin, to the picture itself.
      page.places.push_back({static_cast<size_t>(rect.id), corner + AtlasPage::kMargin});
      page.size = glm::max(page.size, corner + glm::ivec2(rect.w, rect.h));
    }
    std::erase_if(waiting, [](const stbrp_rect& rect) { return rect.was_packed; });
  }
  return pages;
}

}  // namespace tesslo
