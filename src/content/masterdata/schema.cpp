/*
 * Turns date text into MasterDate values and answers questions about columns and tables. Parse
 * hands one trimmed text to ParseAs under each pairing of day and time pattern until one fits.
 * FindColumn returns a pointer into the table's own column span, so it copies nothing and depends
 * on that array staying alive.
 */
#include "content/masterdata/schema.h"

#include <algorithm>
#include <ctime>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

// The pattern must use up the whole text, and the day must exist: 2024-02-30 rolls over to March
// 1, and since 1 is not 30 the result is empty.
std::optional<MasterDate> ParseAs(const std::string& text, const std::string& pattern) {
  std::tm time{};
  const char* end = strptime(text.c_str(), pattern.c_str(), &time);
  if (!end || *end) return std::nullopt;
  const MasterDate date{time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                        time.tm_hour,        time.tm_min,     time.tm_sec};
  // Rolls a day that its month lacks over into the next month.
  timegm(&time);
  return time.tm_mday == date.day ? std::optional(date) : std::nullopt;
}

}  // namespace

std::optional<MasterDate> MasterDate::Parse(std::string_view text) {
  const std::string trimmed(Trim(text));
  for (const std::string day : {"%Y-%m-%d", "%m/%d/%Y", "%Y/%m/%d"}) {
    // "2024-03-09 10:15" fails the bare day pattern because " 10:15" is left over, then fits the
    // next one.
    for (const char* time : {"", " %H:%M", " %H:%M:%S", "T%H:%M:%S"}) {
      if (const auto date = ParseAs(trimmed, day + time)) return date;
    }
  }
  return std::nullopt;
}

bool ColumnSchema::IsList() const {
  using enum ColumnKind;
  return kind == TextList || kind == IntList || kind == LongList;
}

std::string_view ColumnSchema::SqlType() const {
  switch (kind) {
    case ColumnKind::Int:
    case ColumnKind::Long:
    case ColumnKind::Flag: return "INTEGER";
    case ColumnKind::Double: return "REAL";
    default: return "TEXT";
  }
}

const ColumnSchema* TableSchema::FindColumn(std::string_view columnName) const {
  const auto column = std::ranges::find(columns, columnName, &ColumnSchema::name);
  return column == columns.end() ? nullptr : &*column;
}

}  // namespace tesslo
