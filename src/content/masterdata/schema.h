/// The master tables as run-time values, for reading the database and for building it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesslo {

enum class ColumnKind { Int, Long, Double, Text, Flag, Date, TextList, IntList, LongList };

/// The database holds a list as one text with this between the entries.
inline constexpr char kListSeparator = ';';

struct MasterDate {
  /// Reads "2024-03-09", "2024/03/09" or "03/09/2024", each with or without a time of day.
  static std::optional<MasterDate> Parse(std::string_view text);
  bool operator==(const MasterDate&) const = default;

  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

/// What each kind of column is in a row.
namespace column {
using Int = int;
using Long = int64_t;
using Double = double;
using Text = std::string;
using Flag = bool;
using Date = MasterDate;
using TextList = std::vector<Text>;
using IntList = std::vector<Int>;
using LongList = std::vector<Long>;
}  // namespace column

struct ColumnSchema {
  bool IsList() const;
  /// "INTEGER", "REAL" or "TEXT".
  std::string_view SqlType() const;

  std::string_view name;
  ColumnKind kind;
  /// Where its property lies in the row.
  size_t offset;
};

struct TableSchema {
  /// Null when there is none of exactly that name.
  const ColumnSchema* FindColumn(std::string_view columnName) const;
  const ColumnSchema& Key() const { return columns.front(); }

  std::string_view name;
  std::span<const ColumnSchema> columns;
};

/// Every table, loaded or not, ordered by name.
std::span<const TableSchema> MasterSchemas();

}  // namespace tesslo
