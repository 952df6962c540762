/*
 * Turns a folder of YAML files into checked rows, one TableFile per table. The file's name picks
 * the schema; below that, rows, cells and values are read in turn, and Stored settles the text
 * that is kept for a value. A fault on the way is thrown as a YAML exception that knows its place,
 * and ReadTableFile turns it into a TableError that names the file. Files and cells point into the
 * schemas, so those must outlive the result.
 */
#include "tools/pack/tables/table_rows.h"

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/strings.h"
#include "engine/store/files.h"

namespace tesslo {
namespace {

constexpr std::string_view kExtension = ".yaml";

int LineOf(const YAML::Mark& mark) { return std::max(mark.line, 0) + 1; }

// Prints the parsed number again, so that two spellings of one number are kept as the same text
// and a repeated key is found by comparing texts.
template <class Number>
std::optional<std::string> PlainNumber(std::string_view text) {
  const std::optional<Number> number = ParseNumber<Number>(text);
  return number ? std::optional(std::to_string(*number)) : std::nullopt;
}

/// The value as it is stored, or none when it is not of that kind.
std::optional<std::string> Stored(ColumnKind kind, const std::string& text) {
  const auto keptIf = [&](bool suits) { return suits ? std::optional(text) : std::nullopt; };
  using enum ColumnKind;
  switch (kind) {
    case Int:
    case IntList: return PlainNumber<int>(text);
    case Long:
    case LongList: return PlainNumber<int64_t>(text);
    // NAN stands in for text that does not parse, so one test turns down that, NaN and infinity.
    // The text stays as written.
    case Double: return keptIf(std::isfinite(ParseNumber<double>(text).value_or(NAN)));
    case Flag: return keptIf(text == "0" || text == "1");
    case Date: return keptIf(MasterDate::Parse(text).has_value());
    // TableRow::Text joins a list with this separator, so an entry that held one would read back
    // as two.
    case TextList: return keptIf(text.find(kListSeparator) == text.npos);
    case Text: break;
  }
  return text;
}

std::string_view Expectation(ColumnKind kind) {
  using enum ColumnKind;
  switch (kind) {
    case Int: return "a 32-bit whole number";
    case Long: return "a whole number";
    case Double: return "a number";
    case Flag: return "0 or 1";
    case Date: return "a date such as 2024-03-09";
    case TextList: return "a list of texts without ';'";
    case IntList: return "a list of 32-bit whole numbers";
    case LongList: return "a list of whole numbers";
    case Text: break;
  }
  return "a text";
}

/// Faults are thrown as YAML's own, so that one place adds the file's name to all of them.
[[noreturn]] void Reject(const YAML::Node& node, const std::string& message) {
  throw YAML::Exception(node.Mark(), message);
}

TableCell ReadCell(const ColumnSchema& column, const YAML::Node& name, const YAML::Node& value) {
  TableCell cell{&column, {}, LineOf(name.Mark())};
  const std::string wrongKind = fmt::format("{} needs {}", column.name, Expectation(column.kind));
  const auto add = [&](const YAML::Node& node) {
    // A name with nothing after its colon gives a null node, not a scalar, and is rejected even
    // for a text; an empty text must be written as "".
    const auto stored = node.IsScalar() ? Stored(column.kind, node.Scalar()) : std::nullopt;
    if (!stored) Reject(name, wrongKind);
    cell.values.push_back(*stored);
  };
  if (column.IsList() != value.IsSequence()) Reject(name, wrongKind);
  if (!column.IsList()) add(value);
  // Iterating over a scalar yields nothing, so this adds the entries of lists alone.
  for (const YAML::Node& entry : value) add(entry);
  // [""] and [] would both join to "", whereas two empty texts join to ";" and stay distinct.
  if (column.IsList() && cell.values.size() == 1 && cell.values[0].empty()) {
    Reject(name, fmt::format("{}: one empty text would read back as an empty list", column.name));
  }
  return cell;
}

TableRow ReadRow(const TableSchema& table, const YAML::Node& node) {
  if (!node.IsMap()) Reject(node, "a row needs \"column: value\" pairs");
  TableRow row{{}, LineOf(node.Mark())};
  for (const auto& pair : node) {
    const std::string& name = pair.first.Scalar();
    const ColumnSchema* column = table.FindColumn(name);
    if (!column) Reject(pair.first, fmt::format("{} has no column \"{}\"", table.name, name));
    if (row.Find(name)) Reject(pair.first, fmt::format("{} is given twice", name));
    row.cells.push_back(ReadCell(*column, pair.first, pair.second));
  }
  // Waits until the whole row is read, as columns may come in any order. The key is told by its
  // address, so Key() must refer to an element of `columns`.
  for (const ColumnSchema& column : table.columns) {
    // Nothing else lacks an empty value.
    const bool isRequired = &column == &table.Key() || column.kind == ColumnKind::Date;
    if (isRequired && !row.Find(column.name)) {
      Reject(node, fmt::format("the row needs {}", column.name));
    }
  }
  // A row without a version counts as version 1. The schema needs a version column for this,
  // because Find follows the column pointer of the cells it passes.
  if (!row.Find("version")) row.cells.push_back({table.FindColumn("version"), {"1"}, row.line});
  return row;
}

std::vector<TableRow> ReadRows(const TableSchema& table, const std::string& text) {
  std::vector<TableRow> rows;
  // Shared by all documents of the file, so a key may not come back after a "---" either.
  std::map<std::string, int> keyLines;
  for (const YAML::Node& document : YAML::LoadAll(text)) {
    // A null document passes and adds no rows, since iterating over it yields nothing.
    if (!document.IsNull() && !document.IsSequence()) Reject(document, "expected a list of rows");
    for (const YAML::Node& node : document) {
      const TableRow& row = rows.emplace_back(ReadRow(table, node));
      // try_emplace leaves an earlier entry alone, so the message can name the line of the first
      // use.
      const auto [key, isNew] = keyLines.try_emplace(row.Text(table.Key().name), row.line);
      if (!isNew) {
        Reject(node, fmt::format("the key {} is already used on line {}", key->first, key->second));
      }
    }
  }
  return rows;
}

TableFile ReadTableFile(const std::string& path, std::string_view name) {
  if (!name.ends_with(kExtension)) throw TableError(path, 1, "expected a <table>.yaml");
  name.remove_suffix(kExtension.size());
  const auto tables = MasterSchemas();
  const auto table = std::ranges::find(tables, name, &TableSchema::name);
  if (table == tables.end()) throw TableError(path, 1, fmt::format("unknown table \"{}\"", name));
  try {
    return {&*table, path, ReadRows(*table, Files::Read(path).value_or(""))};
  } catch (const YAML::Exception& error) {
    // what() already carries a position in yaml-cpp's own form, so the bare msg is used.
    throw TableError(path, LineOf(error.mark), error.msg);
  }
}

}  // namespace

TableError::TableError(std::string_view file, int line, std::string_view message)
    : std::runtime_error(fmt::format("{}:{}: {}", file, line, message)) {}

// The pointer leads into `cells` and holds until that vector changes.
const TableCell* TableRow::Find(std::string_view column) const {
  const auto cell =
      std::ranges::find(cells, column, [](const TableCell& each) { return each.column->name; });
  return cell == cells.end() ? nullptr : &*cell;
}

// A missing column and an empty list look alike here; Find tells them apart.
std::span<const std::string> TableRow::List(std::string_view column) const {
  const TableCell* cell = Find(column);
  return cell ? cell->values : std::span<const std::string>();
}

// A single value comes back unchanged, while the entries 3 and 5 give "3;5". The separator is one
// char without a terminator, hence the explicit length.
std::string TableRow::Text(std::string_view column) const {
  return Join(List(column), {&kListSeparator, 1});
}

std::vector<TableFile> ReadTableFiles(const std::string& folder) {
  std::vector<TableFile> files;
  for (const std::string& name : Files::ListFiles(folder)) {
    // Editors leave such files beside the ones that they have open.
    if (name.starts_with('.') || name.ends_with('~')) continue;
    files.push_back(ReadTableFile(Files::Child(folder, name), name));
  }
  return files;
}

}  // namespace tesslo
