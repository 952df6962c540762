#include "tools/pack/pictures/row_pictures.h"

#include <fmt/format.h>

#include <algorithm>

namespace tesslo {
namespace {

struct PictureColumn {
  std::string_view table;
  std::string_view column;
  /// The resource path, with {0} the row's key and {1} the entry, as the app makes it.
  std::string_view path;
};

/// The columns that name pictures under paths that do not depend on other columns.
constexpr PictureColumn kPictureColumns[] = {
    {"books", "file_name", "Lesson/{1}"},
    {"songs", "file_name", "Lesson/{1}"},
    {"tesslo2_stem_stickerquiz", "bg_image", "StickerQuiz_{0}/{1}"},
    {"tesslo_trace", "resource_path", "Trace_{0}/{1}"},
    {"tesslo_trace", "additional_words_resource_path", "Trace_{0}/{1}"},
    {"tesslo_trace", "word_text_image", "Trace_{0}/{1}"},
};

bool IsPicture(const BuiltAssets& assets, const std::string& path) {
  return assets.Find({path, asset_type::kSprite}) || assets.Find({path, asset_type::kTexture});
}

}  // namespace

void CheckPicturesOfRows(std::span<const TableFile> tables, const BuiltAssets& assets) {
  for (const TableFile& table : tables) {
    for (const PictureColumn& named : kPictureColumns) {
      if (table.schema->name != named.table) continue;
      for (const TableRow& row : table.rows) {
        const TableCell* cell = row.Find(named.column);
        if (!cell) continue;
        const std::string key = row.Text(table.schema->Key().name);
        for (const std::string& entry : cell->values) {
          // The games leave out a picture whose name is empty.
          if (entry.empty()) continue;
          const std::string path = fmt::format(fmt::runtime(named.path), key, entry);
          if (!IsPicture(assets, path)) {
            throw SourceError(table.path, cell->line, "missing picture " + path);
          }
        }
      }
    }
  }
}

}  // namespace tesslo
