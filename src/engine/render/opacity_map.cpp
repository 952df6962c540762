/*
 * Reduces a picture's alpha to one bit a block and answers from those bits whether a rectangle of
 * texture coordinates is opaque. Of builds the bits once, and each query first turns its rectangle
 * into a span of blocks through BlocksOf. Coordinates round outwards to blocks, and blocks shrink
 * inwards to coordinates, so a doubtful rim counts as see-through.
 */
#include "engine/render/opacity_map.h"

namespace tesslo {
namespace {

constexpr int kWordBits = 64;

/// A filtered read reaches this far past the point that it samples, in pixels.
constexpr float kFilterReach = 1;

// Both ends are inclusive: 2 to 4 gives 31 less the low two bits, so 28. `first` must stay below
// 64, as a wider shift is undefined.
uint64_t BitsFrom(int first, int last) {
  const uint64_t upToLast = last >= kWordBits - 1 ? ~uint64_t(0) : (uint64_t(2) << last) - 1;
  return upToLast & ~((uint64_t(1) << first) - 1);
}

}  // namespace

OpacityMap OpacityMap::Of(std::span<const uint8_t> pixels, glm::ivec2 size) {
  OpacityMap map;
  // The map stays empty, so BlocksOf finds no blocks and nothing passes for opaque.
  if (size.x <= 0 || size.y <= 0 || pixels.size() < size_t(size.x) * size_t(size.y) * 4) {
    return map;
  }
  map.size_ = size;
  // Rounded up: 10 pixels make 3 blocks, the last holding only 2 pixels.
  map.blocks_ = (size + kBlock - 1) / kBlock;
  map.wordsPerRow_ = (map.blocks_.x + kWordBits - 1) / kWordBits;
  map.words_.assign(size_t(map.wordsPerRow_) * size_t(map.blocks_.y), 0);
  std::vector<uint8_t> isOpaque(size_t(map.blocks_.x));
  for (int blockRow = 0; blockRow < map.blocks_.y; ++blockRow) {
    std::ranges::fill(isOpaque, 1);
    const int lastRow = std::min(size.y, (blockRow + 1) * kBlock);
    for (int y = blockRow * kBlock; y < lastRow; ++y) {
      const uint8_t* alpha = pixels.data() + size_t(y) * size_t(size.x) * 4 + 3;
      // One pixel with alpha below 255 clears the flag of its whole block.
      for (int x = 0; x < size.x; ++x, alpha += 4) isOpaque[size_t(x / kBlock)] &= *alpha == 255;
    }
    uint64_t* row = &map.words_[size_t(blockRow) * size_t(map.wordsPerRow_)];
    for (int x = 0; x < map.blocks_.x; ++x) {
      if (isOpaque[size_t(x)]) row[x / kWordBits] |= uint64_t(1) << (x % kWordBits);
    }
  }
  return map;
}

std::optional<OpacityMap::Span> OpacityMap::BlocksOf(const Rect& uv) const {
  const Vec2 low = glm::min(uv.Min(), uv.Max()) * Vec2(size_) - kFilterReach;
  const Vec2 high = glm::max(uv.Min(), uv.Max()) * Vec2(size_) + kFilterReach;
  // Tested before the casts below, since turning a NaN or an infinity into an integer is
  // undefined.
  if (IsEmpty() || !std::isfinite(low.x + low.y + high.x + high.y)) return std::nullopt;
  // Past an edge the driver reads the edge's pixels again.
  const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor(low)), glm::ivec2(0), size_ - 1);
  // The end is exclusive: a reach up to 8.0 stops at pixel 7, one up to 8.2 takes in pixel 8.
  const glm::ivec2 last = glm::clamp(glm::ivec2(glm::ceil(high)) - 1, glm::ivec2(0), size_ - 1);
  return Span{first / kBlock, last / kBlock};
}

// Indexes the words unchecked, so the span must lie within the map, as BlocksOf's clamping
// ensures.
bool OpacityMap::IsOpaque(const Span& blocks) const {
  for (int y = blocks.low.y; y <= blocks.high.y; ++y) {
    const uint64_t* row = &words_[size_t(y) * size_t(wordsPerRow_)];
    for (int word = blocks.low.x / kWordBits; word <= blocks.high.x / kWordBits; ++word) {
      // Blocks 60 to 70 test bits 60 to 63 of word 0, then bits 0 to 6 of word 1.
      const int first = std::max(blocks.low.x - word * kWordBits, 0);
      const int last = std::min(blocks.high.x - word * kWordBits, kWordBits - 1);
      const uint64_t wanted = BitsFrom(first, last);
      if ((row[word] & wanted) != wanted) return false;
    }
  }
  return true;
}

bool OpacityMap::IsOpaque(const Rect& uv) const {
  const std::optional<Span> blocks = BlocksOf(uv);
  return blocks && IsOpaque(*blocks);
}

Rect OpacityMap::UvOf(const Span& blocks) const {
  // Shrunk by a filter's reach, so that any read inside stays within the blocks.
  const Vec2 low = Vec2(blocks.low * kBlock) + kFilterReach;
  // The last block may be cut short by the picture's edge.
  const Vec2 high = Vec2(glm::min((blocks.high + 1) * kBlock, size_)) - kFilterReach;
  return Rect::Between(low / Vec2(size_), high / Vec2(size_));
}

Rect OpacityMap::OpaqueAround(const Rect& core, const Rect& bounds) const {
  std::optional<Span> grown = BlocksOf(core);
  const std::optional<Span> reach = BlocksOf(bounds);
  if (!grown || !reach || !IsOpaque(*grown)) return {};
  Span& span = *grown;
  // Sideways first, so that a panel with round corners keeps its whole width.
  const auto grow = [&](int& side, int step, int limit, int axis) {
    while (step < 0 ? side > limit : side < limit) {
      // Only the new row or column needs a test, as the span so far is known to be opaque.
      Span strip = span;
      strip.low[axis] = strip.high[axis] = side + step;
      if (!IsOpaque(strip)) return;
      side += step;
    }
  };
  grow(span.low.x, -1, reach->low.x, 0);
  grow(span.high.x, 1, reach->high.x, 0);
  grow(span.low.y, -1, reach->low.y, 1);
  grow(span.high.y, 1, reach->high.y, 1);
  const Rect opaque = UvOf(span);
  // The limits were whole blocks, which may reach past `bounds`, so the result is clipped to it.
  const Vec2 low = glm::max(opaque.Min(), glm::min(bounds.Min(), bounds.Max()));
  const Vec2 high = glm::min(opaque.Max(), glm::max(bounds.Min(), bounds.Max()));
  return glm::all(glm::lessThan(low, high)) ? Rect::Between(low, high) : Rect{};
}

}  // namespace tesslo
