/// Where pictures go on the pages of an atlas.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace tesslo {

struct AtlasPage {
  /// Small enough to decode within a frame or two, and to waste little when one sprite is wanted.
  static constexpr int kMaxSide = 1024;
  /// Around each picture, for its repeated edge.
  static constexpr int kMargin = 3;

  struct Place {
    size_t picture;
    /// Its top left pixel.
    glm::ivec2 corner;
  };

  glm::ivec2 size{0};
  std::vector<Place> places;
};

/// Whether a picture is small enough to share a page.
bool SuitsAtlas(glm::ivec2 size);
/// Each page is no larger than what it holds. Every size must suit an atlas.
std::vector<AtlasPage> LayOutAtlas(std::span<const glm::ivec2> sizes);

}  // namespace tesslo
