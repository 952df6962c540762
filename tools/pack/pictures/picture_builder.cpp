/*
 * Reads the drawings of all sources, lays them out as pages, gets each page's image from the cache
 * or by painting it, and adds the assets. Reading and painting run in parallel, the last step in a
 * plain loop. Pages only point at their drawings, so the vectors that own these have to stay in
 * place until the last sprite is added. Sprites are made after painting because they record
 * whether their page is opaque.
 */
#include "tools/pack/pictures/picture_builder.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/assets/document.h"
#include "tools/pack/common/parallel.h"
#include "tools/pack/pictures/atlas_layout.h"
#include "tools/pack/pictures/compressed_picture.h"
#include "tools/pack/pictures/raster.h"

namespace tesslo {
namespace {

// Begins each recipe. A new value keeps older cached images from matching, which is needed once
// Paint gives other bytes for the same drawings.
constexpr std::string_view kConverter = "pictures 1";

/// One texture: an atlas page, or a single picture that fills it.
struct Page {
  struct Member {
    const Drawing* drawing;
    // Top left of the drawing itself, inside any margin, counted from the top of the page.
    glm::ivec2 corner{0};
  };

  std::string path;
  glm::ivec2 size;
  std::vector<Member> members;
  bool isAtlas = false;
  std::string bytes;
  bool isOpaque = false;
};

std::vector<Page> LayOutPages(const std::vector<std::vector<Drawing>>& files) {
  std::vector<Page> pages;
  std::map<std::string, std::vector<const Drawing*>> folders;
  for (const std::vector<Drawing>& drawings : files) {
    for (const Drawing& drawing : drawings) {
      const bool mayShare =
          drawing.use == Drawing::Use::Sprite && !drawing.isAlone && !drawing.HasTextureOptions();
      if (mayShare && SuitsAtlas(drawing.Pixels())) {
        // The map is sorted by folder, so the order of atlas pages does not hang on which folder
        // turns up first.
        folders[drawing.origin.source->Directory()].push_back(&drawing);
      } else {
        pages.push_back({drawing.path, drawing.Pixels(), {{&drawing}}});
      }
    }
  }
  for (const auto& [folder, drawings] : folders) {
    std::vector<glm::ivec2> sizes;
    for (const Drawing* drawing : drawings) sizes.push_back(drawing->Pixels());
    // Places name their picture by its index in `sizes`, which runs parallel to `drawings`.
    for (const AtlasPage& layout : LayOutAtlas(sizes)) {
      // Several folders can share a resource folder, so a page takes its first sprite's name.
      Page page{drawings[layout.places[0].picture]->path + ".atlas", layout.size, {}, true};
      for (const auto& place : layout.places) {
        page.members.push_back({drawings[place.picture], place.corner});
      }
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

// Has to hold whatever Paint's result depends on, or the cache would hand back a stale image.
// Pivot and border are left out since they only reach the sprite's fields, so changing them
// repaints nothing.
std::string RecipeOf(const Page& page) {
  std::string recipe =
      fmt::format("{} {} {} {}", kConverter, page.size.x, page.size.y, page.isAtlas);
  for (const auto& [drawing, corner] : page.members) {
    recipe +=
        fmt::format("\n{} {} {} {} {} {} {}", corner.x, corner.y, drawing->size.x, drawing->size.y,
                    drawing->scale, drawing->KeepsEveryPixel(), drawing->svg);
  }
  return recipe;
}

/// The encoded image, and a last byte that is 1 when it is opaque.
std::string Paint(const Page& page) {
  Raster raster(page.size);
  for (const auto& [drawing, corner] : page.members) {
    Raster picture = Raster::Render(*drawing);
    // Comes before pasting, so that the margin repeats the bled colours too.
    picture.BleedColors();
    raster.Paste(picture, corner, page.isAtlas ? AtlasPage::kMargin : 0);
  }
  const bool isOpaque = raster.IsOpaque();
  // JPEG stores no alpha, so only opaque pages qualify. A page that is not an atlas has one
  // member, which speaks for it.
  const bool mayLose = isOpaque && !page.isAtlas && !page.members[0].drawing->KeepsEveryPixel();
  return (mayLose ? raster.EncodeJpeg() : raster.EncodePng()) + static_cast<char>(isOpaque);
}

BuiltAsset MakeSprite(const Page& page, const Page::Member& member) {
  const Drawing& drawing = *member.drawing;
  const glm::ivec2 pixels = drawing.Pixels();
  const Vec4 border = drawing.border;
  // The rect counts y from the bottom: on a page 256 high, a sprite 40 high with its corner at y
  // 10 starts at 256 - 10 - 40 = 206.
  const Json fields{
      {"texture", page.path},
      {"rect", {member.corner.x, page.size.y - member.corner.y - pixels.y, pixels.x, pixels.y}},
      {"size", {drawing.size.x, drawing.size.y}},
      {"pivot", {drawing.pivot.x, drawing.pivot.y}},
      {"border", {border.x, border.y, border.z, border.w}},
      {"pixelsPerUnit", drawing.unitsPerWorldUnit},
      {"opaque", page.isOpaque}};
  return {drawing.origin,
          {drawing.path, asset_type::kSprite},
          EncodeDocument(fields),
          {{page.path, asset_type::kTexture}}};
}

}  // namespace

void BuildPictures(std::span<const SourceFile> sources, const PictureSet& set, Cache& cache,
                   BuiltAssets& assets) {
  const std::vector<const SourceFile*> files =
      SourcesOfKind(sources, {SourceKind::Drawing, SourceKind::Sheet, SourceKind::Pictures});
  // Sized up front, so that each task writes just its own element and needs no lock.
  std::vector<std::vector<Drawing>> drawings(files.size());
  ParallelFor(files.size(), [&](size_t i) { drawings[i] = ReadDrawings(*files[i], set); });

  std::vector<Page> pages = LayOutPages(drawings);
  ParallelFor(pages.size(), [&](size_t i) {
    Page& page = pages[i];
    page.bytes = cache.Get(RecipeOf(page), [&] { return Paint(page); });
    // The flag that Paint appended has to be read and dropped before the bytes can serve as an
    // image.
    page.isOpaque = page.bytes.back();
    page.bytes.pop_back();
  });

  for (Page& page : pages) {
    // Atlas members are all sprites without texture options, so the first decides for the whole
    // page.
    const Drawing& first = *page.members[0].drawing;
    if (first.use == Drawing::Use::Sprite) {
      for (const Page::Member& member : page.members) assets.Add(MakeSprite(page, member));
    }
    if (first.use == Drawing::Use::Compressed) {
      page.bytes = CompressedPicture(std::move(page.bytes), page.isOpaque, first.options);
    } else if (first.HasTextureOptions()) {
      page.bytes = Texture::WithOptions(page.bytes, first.options);
    }
    const bool isText = first.use == Drawing::Use::Bytes || first.use == Drawing::Use::Compressed;
    const char* type = isText ? asset_type::kText : asset_type::kTexture;
    assets.Add({first.origin, {page.path, type}, std::move(page.bytes)});
  }
}

}  // namespace tesslo
