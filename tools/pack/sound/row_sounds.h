/// What the rows of the master tables say aloud, and the sounds that they name.
#pragma once

#include <functional>

#include "tools/pack/common/built_asset.h"
#include "tools/pack/tables/table_rows.h"

namespace tesslo {

/// The rows' sentences as a speech file would hold them, one file for each table. A sound that
/// `isMadeElsewhere` is left to its source. Fails at a sentence without the name of a sound.
std::vector<SourceFile> SpeechOfRows(
    std::span<const TableFile> tables,
    const std::function<bool(const std::string&)>& isMadeElsewhere);

/// Fails at the first row that names a sound which is not among `assets`.
void CheckSoundsOfRows(std::span<const TableFile> tables, const BuiltAssets& assets);

}  // namespace tesslo
