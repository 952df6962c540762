/// Recolouring the characters of a text's mesh by regions, and the outline drawn around every
/// character. The mesh has six vertices for each visible character, in text order; a region counts
/// those characters.
#pragma once

#include <span>
#include <vector>

#include "engine/render/draw_list.h"

namespace tesslo {

struct ColorRegion {
  /// Throws std::out_of_range for a start below 0 or an end before it.
  ColorRegion(int startIndex, int endIndex, Color textColor, Color outlineColor);

  int startIndex = 0;
  /// Included.
  int endIndex = 0;
  Color textColor;
  Color outlineColor;

  bool operator==(const ColorRegion&) const = default;
};

/// By start, keeping the order of regions that start alike.
void SortByStart(std::vector<ColorRegion>& regions);

struct TextOutline {
  static constexpr int kVerticesPerCharacter = 6;
  static constexpr int kMinQuality = 0;
  static constexpr int kMaxQuality = 20;
  /// Copies per step of quality.
  static constexpr int kQualityStep = 4;

  /// Local units.
  float size = 1;
  /// 0 draws none; the copies are 4 for each step.
  int quality = 0;
  /// Scales the outline's alpha by each character's.
  bool useGraphicAlpha = true;
  /// Of the characters outside every region.
  Color color{0, 0, 0, 0.5f};
};

/// Colours the characters of the regions, sorted by start, and outlines every character, the
/// outline copies of all regions first, so that no outline covers a neighbouring character. A
/// region that reaches past the mesh is cut at its end, and one that overlaps a region before it is
/// left out.
void ApplyTextEffects(std::vector<DrawVertex>& vertices, std::span<const ColorRegion> regions,
                      const TextOutline& outline);

}  // namespace tesslo
