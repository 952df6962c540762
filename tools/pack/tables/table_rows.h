/// The rows of the master tables as their files give them, checked against the tables' schemas.
/// docs/tables.md describes the files.
#pragma once

#include <stdexcept>

#include "content/masterdata/schema.h"

namespace tesslo {

/// Its message is "file:line: what is wrong".
class TableError : public std::runtime_error {
 public:
  TableError(std::string_view file, int line, std::string_view message);
};

struct TableCell {
  const ColumnSchema* column;
  /// A list's entries, or else the one value. Whole numbers and flags are in plain decimal.
  std::vector<std::string> values;
  int line;
};

struct TableRow {
  /// Null when the row leaves that column out.
  const TableCell* Find(std::string_view column) const;
  /// Both are empty when the row leaves that column out. Text gives a list as the database has it.
  std::string Text(std::string_view column) const;
  std::span<const std::string> List(std::string_view column) const;

  std::vector<TableCell> cells;
  int line;
};

struct TableFile {
  const TableSchema* schema;
  std::string path;
  std::vector<TableRow> rows;
};

/// Reads every `<table>.yaml` in `folder`, in the order of their names. Throws TableError.
std::vector<TableFile> ReadTableFiles(const std::string& folder);

}  // namespace tesslo
