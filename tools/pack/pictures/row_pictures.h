/// The pictures that rows of the master tables name.
#pragma once

#include "tools/pack/common/built_asset.h"
#include "tools/pack/tables/table_rows.h"

namespace tesslo {

/// Fails at the first row that names a picture which is not among `assets`, neither as a sprite nor
/// as a texture.
void CheckPicturesOfRows(std::span<const TableFile> tables, const BuiltAssets& assets);

}  // namespace tesslo
