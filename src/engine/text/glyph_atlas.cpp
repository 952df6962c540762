/*
 * Build turns each glyph of a layout into a quad over a shared page of coverage. AddGlyph rounds
 * the glyph's size and position to a Key, and Page::Find returns the raster known for that key or
 * has Rasterise draw one and Reserve find it a place. When a glyph finds no room, the page and the
 * half-made mesh are dropped and the whole text starts again on a new page. Meshes share ownership
 * of the texture, so those built earlier outlive their page.
 */
#include "engine/text/glyph_atlas.h"

#include <cairo.h>

#include <map>

namespace tesslo::GlyphAtlas {
namespace {

constexpr int kPageSize = 1024;
/// Larger glyphs are magnified from this size.
constexpr float kLargestPixelSize = 320;
// Sizes are rounded to eighths of a pixel, so that near sizes share a raster: 16.3 pixels becomes
// 130 steps, which is 16.25.
constexpr int kSizeSteps = 8;
/// Small glyphs come in this many horizontal offsets within a pixel, which keeps spacing even.
constexpr int kPhases = 3;
constexpr float kLargestPhasedSize = 40;
/// Clear pixels around each glyph, for filtering.
constexpr int kMargin = 1;
constexpr float kCoarsening = 0.7f;

struct Key {
  FontFace face;
  uint32_t id;
  int sizeInSteps;
  int phase;
  auto operator<=>(const Key&) const = default;
};

struct Raster {
  /// Of the lower left corner, from the glyph's origin.
  glm::ivec2 offset;
  glm::ivec2 size;
  /// Rows from the bottom.
  std::vector<uint8_t> coverage;
};

using Canvas = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

Canvas MakeCanvas(glm::ivec2 size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, size.x, size.y);
  Canvas canvas(cairo_create(surface), cairo_destroy);
  cairo_surface_destroy(surface);
  return canvas;
}

/// Outlines are taken at one size and scaled, so Cairo keeps one font for each face.
std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)> Outline(const Key& key, Rect& bounds) {
  constexpr double kOutlineSize = 512;
  const Canvas canvas = MakeCanvas({1, 1});
  cairo_t* pen = canvas.get();
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(pen, options);
  cairo_font_options_destroy(options);
  cairo_set_font_face(pen, Fonts::Outlines(key.face));
  cairo_set_font_size(pen, kOutlineSize);
  const cairo_glyph_t glyph{key.id, 0, 0};
  cairo_glyph_path(pen, &glyph, 1);

  // From here on the path reads in pixels, with y up.
  const double unitsPerPixel = kOutlineSize * kSizeSteps / key.sizeInSteps;
  cairo_scale(pen, unitsPerPixel, -unitsPerPixel);
  // Phase 1 moves the outline a third of a pixel to the right, before the bounds are taken, so
  // that they include the shift.
  cairo_translate(pen, -static_cast<double>(key.phase) / kPhases, 0);
  glm::dvec2 min, max;
  cairo_path_extents(pen, &min.x, &min.y, &max.x, &max.y);
  bounds = Rect::Between(glm::floor(min), glm::ceil(max));
  return {cairo_copy_path(pen), cairo_path_destroy};
}

Raster Rasterise(const Key& key) {
  Rect bounds;
  const auto outline = Outline(key, bounds);
  Raster raster{glm::ivec2(bounds.Min()) - kMargin, glm::ivec2(bounds.Size()) + 2 * kMargin};
  const Canvas canvas = MakeCanvas(raster.size);
  // The outline has y up while Cairo's rows run down from y = 0, so without a flip the first row
  // in memory is the glyph's lowest.
  cairo_translate(canvas.get(), -raster.offset.x, -raster.offset.y);
  cairo_append_path(canvas.get(), outline.get());
  cairo_fill(canvas.get());

  cairo_surface_t* surface = cairo_get_target(canvas.get());
  cairo_surface_flush(surface);
  const uint8_t* row = cairo_image_surface_get_data(surface);
  // Cairo may pad its rows, so the step is the stride while only the glyph's width is copied.
  for (int y = 0; y < raster.size.y; ++y, row += cairo_image_surface_get_stride(surface)) {
    raster.coverage.insert(raster.coverage.end(), row, row + raster.size.x);
  }
  return raster;
}

class Page {
 public:
  struct Entry {
    Rect pixels;
    Rect uv;
  };

  /// None when the page is full.
  const Entry* Find(const Key& key) {
    if (const auto known = entries_.find(key); known != entries_.end()) return &known->second;
    const Raster raster = Rasterise(key);
    const std::optional<glm::ivec2> at = Reserve(raster.size);
    if (!at) return nullptr;
    texture->Update(at->x, at->y, raster.size.x, raster.size.y, raster.coverage);
    constexpr float kTexel = 1.0f / kPageSize;
    return &(entries_[key] = {Rect::Between(raster.offset, raster.offset + raster.size),
                              Rect::Between(Vec2(*at) * kTexel, Vec2(*at + raster.size) * kTexel)});
  }

  const std::shared_ptr<Texture> texture =
      Texture::Blank(kPageSize, kPageSize, {.format = PixelFormat::Alpha8});

 private:
  /// Glyphs of about one height share a shelf.
  std::optional<glm::ivec2> Reserve(glm::ivec2 size) {
    constexpr int kShelfStep = 8;
    // Rounded up to a multiple of 8, so a raster 21 pixels high goes on a shelf of 24.
    const int height = (size.y + kShelfStep - 1) / kShelfStep * kShelfStep;
    // A height seen for the first time starts as a shelf that is already full, so that the branch
    // below opens its first row as it does each later one.
    glm::ivec2& next = shelves_.try_emplace(height, kPageSize, 0).first->second;
    if (next.x + size.x > kPageSize) {
      if (usedHeight_ + height > kPageSize || size.x > kPageSize) return std::nullopt;
      next = {0, std::exchange(usedHeight_, usedHeight_ + height)};
    }
    return std::exchange(next, next + glm::ivec2(size.x, 0));
  }

  std::map<Key, Entry> entries_;
  std::map<int, glm::ivec2> shelves_;
  int usedHeight_ = 0;
};

std::unique_ptr<Page> page;

bool AddGlyph(const TextLayout::Glyph& glyph, float pixelsPerUnit, GlyphMesh& mesh) {
  // A glyph of size 100 at 5 pixels per unit would need 500 pixels, so its scale drops to 3.2. The
  // vertices are divided by the same scale, which leaves the quad's size in the layout unchanged.
  const float scale = std::min(pixelsPerUnit, kLargestPixelSize / glyph.size);
  const float pixelSize = glyph.size * scale;
  const float phases = pixelSize <= kLargestPhasedSize ? kPhases : 1;
  // With three phases, x = 10.4 pixels rounds to 10 1/3, which gives origin 10 and phase 1. Larger
  // glyphs round to whole pixels and have phase 0.
  const float x = std::round(glyph.origin.x * scale * phases) / phases;
  const Vec2 origin(std::floor(x), std::round(glyph.origin.y * scale));
  const Page::Entry* entry =
      page->Find({glyph.face, glyph.id, std::max<int>(1, std::lround(pixelSize * kSizeSteps)),
                  static_cast<int>(std::lround((x - origin.x) * kPhases))});
  if (!entry) return false;
  for (const Vec2 corner : {Vec2(0, 1), {1, 1}, {1, 0}, {1, 0}, {0, 0}, {0, 1}}) {
    mesh.vertices.push_back(
        {Vec3((origin + entry->pixels.At(corner)) / scale, 0), entry->uv.At(corner)});
  }
  return true;
}

}  // namespace

GlyphMesh Build(const TextLayout& layout, float pixelsPerUnit) {
  if (layout.glyphs.empty()) return {};
  while (true) {
    const bool isFresh = !page;
    if (isFresh) page = std::make_unique<Page>();
    GlyphMesh mesh{page->texture};
    const auto add = [&](const auto& glyph) { return AddGlyph(glyph, pixelsPerUnit, mesh); };
    // Stops at the first glyph without room. On a page that held other texts the retry keeps its
    // resolution; only a page begun for this text lowers it.
    if (std::ranges::all_of(layout.glyphs, add)) return mesh;
    page.reset();
    // A text is drawn from one texture, so one that overfills a page of its own gets coarser.
    if (isFresh) pixelsPerUnit *= kCoarsening;
  }
}

void Shutdown() { page.reset(); }

}  // namespace tesslo::GlyphAtlas
