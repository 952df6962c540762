#include "tools/pack/tables/master_database.h"

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "engine/store/database.h"

namespace tesslo {
namespace {

/// Declares no primary key: SQLite would then give rows in key order instead of the written one.
void CreateTable(Database& database, const TableSchema& table) {
  std::vector<std::string> columns;
  for (const ColumnSchema& column : table.columns) {
    columns.push_back(fmt::format("\"{}\" {}", column.name, column.SqlType()));
  }
  database.Execute(fmt::format("CREATE TABLE \"{}\" ({})", table.name, Join(columns, ", ")));
}

void InsertRows(Database& database, const TableFile& file) {
  const std::vector<std::string> marks(file.schema->columns.size(), "?");
  Statement insert = database.Query(
      fmt::format("INSERT INTO \"{}\" VALUES ({})", file.schema->name, Join(marks, ", ")));
  for (const TableRow& row : file.rows) {
    int parameter = 0;
    for (const ColumnSchema& column : file.schema->columns) {
      // The column's type makes SQLite store the text of a number as a number.
      const std::string text = row.Text(column.name);
      insert.Bind(parameter++, text.empty() && column.SqlType() != "TEXT" ? "0" : text);
    }
    insert.Next();
  }
}

}  // namespace

std::string BuildMasterDatabase(std::span<const TableFile> files) {
  Database database = Database::InMemory();
  // Most tables are empty, and each takes a page all the same.
  database.ExecuteScript("PRAGMA page_size = 1024");
  database.Transaction([&] {
    for (const TableSchema& table : MasterSchemas()) CreateTable(database, table);
    for (const TableFile& file : files) InsertRows(database, file);
  });
  return database.ToBytes();
}

}  // namespace tesslo
