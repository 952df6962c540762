/// Turns scores, effects, speech files and the sentences of table rows into audio clips.
#pragma once

#include "tools/pack/common/built_asset.h"
#include "tools/pack/common/cache.h"
#include "tools/pack/tables/table_rows.h"

namespace tesslo {

/// The speech files that the rows amount to are added to `rowSpeech`, which must outlive `assets`.
void BuildSounds(std::span<const SourceFile> sources, std::span<const TableFile> tables,
                 std::vector<SourceFile>& rowSpeech, Cache& cache, BuiltAssets& assets);

}  // namespace tesslo
