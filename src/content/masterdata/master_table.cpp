/*
 * Reads a whole database table into rows whose type this code does not know. ReadRows matches the
 * query's columns to the schema by name, then for each record gets a fresh row from the sink, has
 * ReadCell write the values at their columns' offsets, and asks the sink to keep the row. The sink
 * is the typed side and owns the key check. An unsuitable cell or a repeated key throws
 * MasterDataError, while rows kept earlier remain.
 */
#include "content/masterdata/master_table.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "engine/core/strings.h"
#include "engine/store/database.h"

namespace tesslo::detail {
namespace {

// The cast is unchecked: T has to be the property's real type. The table macro ensures this by
// taking the property's type and its ColumnKind from the same word of an entry.
template <class T>
T& As(void* property) {
  return *static_cast<T*>(property);
}

/// White space around an entry and a leading sign are allowed.
template <class Number>
bool ReadNumbers(std::string_view text, std::vector<Number>& numbers) {
  // An empty cell is a list without entries, not a fault.
  if (text.empty()) return true;
  numbers.reserve(std::ranges::count(text, kListSeparator) + 1);
  for (std::string_view rest = text;;) {
    const size_t end = rest.find(kListSeparator);
    std::string_view digits = Trim(rest.substr(0, end));
    // "+5" is parsed as "5", but "+-5" keeps both signs, so that dropping the plus cannot turn it
    // into -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    const std::optional<Number> number = ParseNumber<Number>(digits);
    if (!number) return false;
    numbers.push_back(*number);
    // No separator was left, so this was the last entry. A trailing separator leads to one more
    // round with an empty entry.
    if (end == std::string_view::npos) return true;
    rest.remove_prefix(end + 1);
  }
}

/// False when the cell does not suit its kind.
bool ReadCell(const Statement& query, int cell, ColumnKind kind, void* property) {
  using namespace column;
  switch (kind) {
    case ColumnKind::Int: {
      const int64_t number = query.Integer(cell);
      As<Int>(property) = static_cast<Int>(number);
      // Tests the full 64-bit value, since the cast above may already have lost part of it.
      return std::in_range<Int>(number);
    }
    case ColumnKind::Long: As<Long>(property) = query.Integer(cell); break;
    case ColumnKind::Double: As<Double>(property) = query.Real(cell); break;
    case ColumnKind::Text: As<Text>(property) = query.Text(cell); break;
    // Only 1 counts as true; 0, 2 and -1 all give false.
    case ColumnKind::Flag: As<Flag>(property) = query.Integer(cell) == 1; break;
    case ColumnKind::Date: {
      const std::optional<Date> date = Date::Parse(query.Text(cell));
      As<Date>(property) = date.value_or(Date());
      return date.has_value();
    }
    case ColumnKind::TextList:
      // An empty cell skips Split and leaves the fresh row's list as it is.
      if (const std::string_view text = query.TextView(cell); !text.empty()) {
        As<TextList>(property) = Split(text, kListSeparator);
      }
      break;
    case ColumnKind::IntList: return ReadNumbers(query.TextView(cell), As<IntList>(property));
    case ColumnKind::LongList: return ReadNumbers(query.TextView(cell), As<LongList>(property));
  }
  return true;
}

}  // namespace

void ReadRows(const Database& database, const TableSchema& table, RowSink& sink) {
  Statement query = database.Query(fmt::format("SELECT * FROM \"{}\"", table.name));
  std::vector<std::pair<int, const ColumnSchema*>> knownCells;
  for (int cell = 0; cell < query.ColumnCount(); ++cell) {
    // Matching by name, once before the rows, makes the column order in the database irrelevant.
    // Columns unknown to the schema are skipped, and a schema column absent from the query keeps
    // its default value.
    if (const auto* column = table.FindColumn(query.ColumnName(cell))) {
      knownCells.emplace_back(cell, column);
    }
  }
  for (int number = 1; query.Next(); ++number) {
    const auto fault = [&](const ColumnSchema& column, std::string_view what) {
      return MasterDataError(
          fmt::format("{}, row {}: {} {}", table.name, number, column.name, what));
    };
    // Offsets count bytes from the start of the row, hence the byte pointer. The sink can reuse
    // the same storage, so the pointer serves for this round only.
    auto* row = static_cast<std::byte*>(sink.Begin());
    for (const auto& [cell, column] : knownCells) {
      if (!ReadCell(query, cell, column->kind, row + column->offset)) {
        throw fault(*column, "holds a value of the wrong kind");
      }
    }
    // The row that first took the key stays in the table; the repeated one is not added.
    if (!sink.Keep()) throw fault(table.Key(), "repeats an earlier key");
  }
}

}  // namespace tesslo::detail
