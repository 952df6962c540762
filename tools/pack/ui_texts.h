/// Joins the modules' *.texts.yaml files into the one text table that the app ships with.
#pragma once

#include <set>

#include "tools/pack/common/built_asset.h"
#include "tools/pack/tables/table_rows.h"

namespace tesslo {

/// Gives every key that the app can look up: those of the files and of the master table.
std::set<std::string> BuildUiTexts(std::span<const SourceFile> sources,
                                   std::span<const TableFile> tables, BuiltAssets& assets);

/// Fails at the first cell of a column that holds a text key, such as an agreement's article,
/// whose key the app cannot look up.
void CheckTextKeysOfRows(std::span<const TableFile> tables, const std::set<std::string>& keys);

}  // namespace tesslo
