/*
 * Paints stroke descriptions into bitmaps that carry data in their colours, and adds each as a
 * texture. A stroke goes from path text to marker points, then to pixels with y turned over, then
 * through the spacing check, and only then onto the bitmap. The set of taken pixels is shared by
 * all strokes of a letter, so their order matters: an earlier stroke keeps its pixel and a later
 * one moves aside. Bad input is reported through Fail on the node it came from.
 */
#include "tools/pack/strokes/point_texture_builder.h"

#include <fmt/format.h>

#include <set>

#include "engine/render/texture.h"
#include "tools/pack/strokes/stroke_path.h"

namespace tesslo {
namespace {

constexpr int kMaxStrokes = 5;
constexpr int kMaxMarkers = 20;
constexpr int kLongestSide = 2048;
constexpr float kDefaultSpacing = 100;
/// Markers closer than this crowd the letter; further apart than this, the pen's second pass,
/// which loses a finger 220 units from the marker it heads for, cannot always be won.
constexpr float kNearestMarkers = 60;
constexpr float kFurthestMarkers = 150;
constexpr Pixel kGround{0, 255, 0, 255};

// The ordering is for std::set, and a default Texel is the lower left pixel.
struct Texel {
  int x = 0;
  /// From the bottom, as textures count rows.
  int y = 0;
  auto operator<=>(const Texel&) const = default;
};

float ReadSpacing(const SourceNode& node, float fallback) {
  const SourceNode* given = node.IsMap() ? node.Find("spacing") : nullptr;
  if (!given) return fallback;
  const float spacing = static_cast<float>(given->Number());
  // Written as a negated range so that NaN fails as well.
  if (!(spacing >= kNearestMarkers && spacing <= kFurthestMarkers)) {
    given->Fail(fmt::format("the spacing is {} to {} units", kNearestMarkers, kFurthestMarkers));
  }
  return spacing;
}

std::vector<Vec2> ReadStroke(const SourceNode& stroke, float spacing) {
  if (stroke.IsMap()) stroke.AllowOnly({"path", "spacing"});
  const SourceNode& path = stroke.IsMap() ? stroke.Require("path") : stroke;
  try {
    return PlaceMarkers(ReadStrokePath(path.Text()), ReadSpacing(stroke, spacing));
  } catch (const std::invalid_argument& mistake) {
    path.Fail(mistake.what());
  }
}

/// The pixel under a point of the path, whose y grows downwards.
Texel TexelOf(Vec2 point, glm::ivec2 size, const SourceNode& stroke) {
  if (!(point.x >= 0 && point.y >= 0 && point.x < size.x && point.y < size.y)) {
    stroke.Fail(fmt::format("it leaves the {} by {} texture at ({:.0f}, {:.0f})", size.x, size.y,
                            point.x, point.y));
  }
  // In a texture 200 high, a point at y 30.7 lies in row 200 - 1 - 30 = 169.
  return {static_cast<int>(point.x), size.y - 1 - static_cast<int>(point.y)};
}

/// Two strokes that cross may want one pixel, which holds only one point: the later takes a free
/// neighbour, a unit or two away. The lower left pixel stands for no point and is never free.
Texel FreeTexel(Texel wanted, const std::set<Texel>& taken, glm::ivec2 size,
                const SourceNode& stroke) {
  // Reach 0 tries the wanted pixel itself, 1 the block of 3 by 3 about it, and 2 that of 5 by 5. A
  // closed stroke needs this too, as its last marker falls where its first one is.
  for (int reach = 0; reach <= 2; ++reach) {
    for (int dx = -reach; dx <= reach; ++dx) {
      for (int dy = -reach; dy <= reach; ++dy) {
        const Texel texel{wanted.x + dx, wanted.y + dy};
        const bool isInside = texel.x >= 0 && texel.y >= 0 && texel.x < size.x && texel.y < size.y;
        if (isInside && texel != Texel{} && !taken.contains(texel)) return texel;
      }
    }
  }
  stroke.Fail(fmt::format("the pixels about ({}, {}) from the top left are all taken", wanted.x,
                          size.y - 1 - wanted.y));
}

// PlaceMarkers rounds the number of gaps, so a legal spacing can still give illegal distances: a
// run of 40 units becomes one gap of 40, and at spacing 150 a run of 220 becomes one gap of 220.
// The pixels are measured, not the points, so rounding and moves aside count too.
void CheckSpacing(const std::vector<Texel>& markers, const SourceNode& stroke) {
  if (markers.size() > kMaxMarkers) {
    stroke.Fail(fmt::format("it has {} markers, and a stroke holds {}; make the spacing wider",
                            markers.size(), kMaxMarkers));
  }
  for (size_t i = 0; i + 1 < markers.size(); ++i) {
    const float apart =
        glm::distance(Vec2(markers[i].x, markers[i].y), Vec2(markers[i + 1].x, markers[i + 1].y));
    if (apart < kNearestMarkers || apart > kFurthestMarkers) {
      stroke.Fail(fmt::format("markers {} and {} are {:.0f} units apart, and they must be {} to {}",
                              i, i + 1, apart, kNearestMarkers, kFurthestMarkers));
    }
  }
}

Bitmap PaintStrokes(const SourceNode& description) {
  description.AllowOnly({"size", "spacing", "strokes"});
  const std::vector<SourceNode>& sizeNode = description.Require("size").List();
  if (sizeNode.size() != 2) description.Require("size").Fail("the size is [width, height]");
  const int64_t width = sizeNode[0].Integer();
  const int64_t height = sizeNode[1].Integer();
  // Checked while still 64 bits wide, before the sides are narrowed for the vector.
  if (std::min(width, height) < 2 || std::max(width, height) > kLongestSide) {
    description.Require("size").Fail(fmt::format("each side is 2 to {} pixels", kLongestSide));
  }
  const glm::ivec2 size(width, height);
  const std::vector<SourceNode>& strokes = description.Require("strokes").List();
  if (strokes.empty() || strokes.size() > kMaxStrokes) {
    description.Require("strokes").Fail(fmt::format("a letter has 1 to {} strokes", kMaxStrokes));
  }
  const float spacing = ReadSpacing(description, kDefaultSpacing);

  Bitmap bitmap{size.x, size.y, std::vector<Pixel>(size_t(size.x) * size.y, kGround)};
  std::set<Texel> taken;
  for (size_t stroke = 0; stroke < strokes.size(); ++stroke) {
    std::vector<Texel> markers;
    for (const Vec2 point : ReadStroke(strokes[stroke], spacing)) {
      const Texel wanted = TexelOf(point, size, strokes[stroke]);
      markers.push_back(FreeTexel(wanted, taken, size, strokes[stroke]));
      taken.insert(markers.back());
    }
    CheckSpacing(markers, strokes[stroke]);
    for (size_t order = 0; order < markers.size(); ++order) {
      // The third marker of the second stroke is red 255, green 1, blue 2. With at most 5 strokes,
      // green stays far from the ground's 255.
      bitmap.pixels[size_t(markers[order].y) * size.x + markers[order].x] =
          Pixel{255, static_cast<uint8_t>(stroke), static_cast<uint8_t>(order), 255};
    }
  }
  return bitmap;
}

}  // namespace

void BuildPointTextures(std::span<const SourceFile> sources, BuiltAssets& assets) {
  for (const SourceFile* file : SourcesOfKind(sources, {SourceKind::Strokes})) {
    const Bitmap bitmap = PaintStrokes(file->yaml);
    assets.Add({{file},
                {file->Path(), asset_type::kTexture},
                Texture::WithOptions(bitmap.ToPng(), {.readable = true})});
  }
}

}  // namespace tesslo
