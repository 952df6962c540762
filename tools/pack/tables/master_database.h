/// Builds the master database from the rows' files.
#pragma once

#include "tools/pack/tables/table_rows.h"

namespace tesslo {

/// The bytes of an SQLite file that holds every table, those without a file empty. Rows keep their
/// order, and the same rows always give the same bytes.
std::string BuildMasterDatabase(std::span<const TableFile> files);

}  // namespace tesslo
