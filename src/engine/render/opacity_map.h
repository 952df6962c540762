/// Which small blocks of a picture have no see-through pixel, so that the draw list can tell that
/// a part of the picture hides what lies behind it. Internal to the renderer.
#pragma once

#include "engine/core/math.h"

namespace tesslo {

class OpacityMap {
 public:
  /// The side of a block, in pixels.
  static constexpr int kBlock = 4;

  OpacityMap() = default;
  /// From four bytes a pixel, alpha last, rows in the order of the texture's coordinates.
  static OpacityMap Of(std::span<const uint8_t> pixels, glm::ivec2 size);

  /// Whether every pixel that a filtered read inside `uv` may reach is opaque. Either corner of
  /// `uv` may be the lower one.
  bool IsOpaque(const Rect& uv) const;
  /// An opaque rectangle that holds `core`, grown from it as far as it stays opaque and inside
  /// `bounds`: first sideways, then up and down. Empty when `core` itself is not opaque.
  Rect OpaqueAround(const Rect& core, const Rect& bounds) const;
  bool IsEmpty() const { return words_.empty(); }

 private:
  /// Blocks, inclusive, from the lower corner.
  struct Span {
    glm::ivec2 low;
    glm::ivec2 high;
  };

  /// The blocks that a filtered read inside `uv` may reach, or none when it reaches past an edge.
  std::optional<Span> BlocksOf(const Rect& uv) const;
  bool IsOpaque(const Span& blocks) const;
  Rect UvOf(const Span& blocks) const;

  glm::ivec2 size_{0};
  glm::ivec2 blocks_{0};
  int wordsPerRow_ = 0;
  /// A bit for each block, set when it is opaque.
  std::vector<uint64_t> words_;
};

}  // namespace tesslo
