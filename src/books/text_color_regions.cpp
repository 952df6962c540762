#include "books/text_color_regions.h"

#include <algorithm>
#include <stdexcept>

namespace tesslo {
namespace {

/// For each vertex, the colour of the outline drawn around it.
std::vector<Color> RecolourByRegions(std::vector<DrawVertex>& vertices,
                                     std::span<const ColorRegion> regions, Color outline) {
  constexpr size_t kPerCharacter = TextOutline::kVerticesPerCharacter;
  const size_t count = vertices.size();
  std::vector<Color> outlines(count, outline);
  size_t done = 0;
  for (const ColorRegion& region : regions) {
    // Text cut short, or a word coloured twice, must not colour what is not there.
    const auto first = static_cast<size_t>(std::max(region.startIndex, 0));
    const auto last = static_cast<size_t>(std::max(region.endIndex, region.startIndex));
    const size_t start = std::min(kPerCharacter * first, count);
    const size_t end = std::min(kPerCharacter * (last + 1), count);
    if (start < done) continue;
    if (start >= count) break;
    for (size_t k = start; k < end; ++k) {
      vertices[k].color = region.textColor;
      outlines[k] = region.outlineColor;
    }
    done = end;
  }
  return outlines;
}

}  // namespace

ColorRegion::ColorRegion(int startIndex, int endIndex, Color textColor, Color outlineColor)
    : startIndex(startIndex), endIndex(endIndex), textColor(textColor), outlineColor(outlineColor) {
  if (startIndex < 0) throw std::out_of_range("startIndex");
  if (endIndex < startIndex) throw std::out_of_range("endIndex");
}

void SortByStart(std::vector<ColorRegion>& regions) {
  // A text has a handful of regions, and an insertion keeps those that start alike in order.
  for (size_t i = 1; i < regions.size(); ++i) {
    for (size_t j = i; j > 0 && regions[j - 1].startIndex > regions[j].startIndex; --j) {
      std::swap(regions[j - 1], regions[j]);
    }
  }
}

void ApplyTextEffects(std::vector<DrawVertex>& vertices, std::span<const ColorRegion> regions,
                      const TextOutline& outline) {
  const size_t count = vertices.size();
  if (count == 0) return;
  const std::vector<Color> outlines = RecolourByRegions(vertices, regions, outline.color);
  const int copies =
      TextOutline::kQualityStep *
      std::clamp(outline.quality, TextOutline::kMinQuality, TextOutline::kMaxQuality);
  // Every copy of every region goes before any character, one ring at a time, so that each
  // character is drawn on top of them all. Outlining one region after another would draw a later
  // word's outline over the characters of the words before it, where the outline is wide.
  std::vector<DrawVertex> outlined;
  outlined.reserve(count * (copies + 1));
  for (int i = 0; i < copies; ++i) {
    const float angle = 2 * kPi / static_cast<float>(copies) * static_cast<float>(i);
    const Vec3 offset(std::sin(angle) * outline.size, std::cos(angle) * outline.size, 0);
    for (size_t k = 0; k < count; ++k) {
      const float alpha = outlines[k].a * (outline.useGraphicAlpha ? vertices[k].color.a : 1);
      outlined.push_back(
          {vertices[k].position + offset, vertices[k].uv, outlines[k].WithAlpha(alpha)});
    }
  }
  outlined.insert(outlined.end(), vertices.begin(), vertices.end());
  vertices = std::move(outlined);
}

}  // namespace tesslo
