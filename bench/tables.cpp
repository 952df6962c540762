// How long the start-up tables take to load, from the database that the build serves and from one
// with many more rows.

#include <fmt/format.h>

#include <algorithm>

#include "bench/scenario.h"
#include "content/masterdata/master_data.h"
#include "content/masterdata/schema.h"
#include "engine/core/strings.h"
#include "engine/store/database.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"

namespace tesslo {
namespace {

constexpr double kLoadTargetMs = 20;
constexpr int kLoads = 9;
/// A long course, where the sample course has a few rows in each table.
constexpr int kLongCourseRows = 200;
constexpr char kServedPhase[] = "prod";
constexpr char kEmptyPhase[] = "empty";
constexpr char kLongPhase[] = "long";

/// A value of the kind that real rows hold, different in each row.
std::string CellOf(const ColumnSchema& column, int row) {
  using enum ColumnKind;
  switch (column.kind) {
    case Int:
    case Long:
    case Flag: return std::to_string(row);
    case Double: return fmt::format("{}.5", row);
    case Date: return "2024-03-09 10:30:00";
    case IntList:
    case LongList: return fmt::format("{0};{1};{0}", row, row + 1);
    case TextList: return fmt::format("apple_{0};pear_{0};plum_{0};fig_{0}", row);
    case Text: break;
  }
  return fmt::format("{} {}: a sentence of about the length that rows say", column.name, row);
}

void AddRows(Database& database, const TableSchema& table, int count) {
  const std::vector<std::string> marks(table.columns.size(), "?");
  Statement insert =
      database.Query(fmt::format("INSERT INTO \"{}\" VALUES ({})", table.name, Join(marks, ", ")));
  for (int row = 0; row < count; ++row) {
    for (size_t i = 0; i < table.columns.size(); ++i) {
      insert.Bind(static_cast<int>(i), CellOf(table.columns[i], row));
    }
    insert.Next();
  }
}

/// Every table of the database at `phase` holds `rows` made-up rows afterwards.
void FillTables(const std::string& phase, int rows) {
  Database database(MasterData::PathFor(phase), Database::Access::ReadWrite);
  database.Transaction([&] {
    for (const TableSchema& table : MasterSchemas()) {
      database.Execute(fmt::format("DELETE FROM \"{}\"", table.name));
      AddRows(database, table, rows);
    }
  });
}

/// The app loads into empty tables once, so each timed load follows an untimed one that empties
/// them.
double MedianLoadMs(const std::string& phase) {
  std::vector<double> times;
  for (int i = 0; i < kLoads; ++i) {
    if (!MasterData::Load(kEmptyPhase)) throw std::runtime_error("the empty tables did not load");
    const double start = Bench::SystemSeconds();
    if (!MasterData::Load(phase)) throw std::runtime_error("the master database did not load");
    times.push_back((Bench::SystemSeconds() - start) * 1000);
  }
  std::ranges::sort(times);
  return times[times.size() / 2];
}

void LoadTables(Bench& bench) {
  Storage::Open(bench.arguments.dataDir, "bench");
  const std::string servedPath =
      ContentFolder() + "/served/master/" + MasterData::FileName(kServedPhase);
  const std::optional<std::string> served = Files::Read(servedPath);
  if (!served) throw std::runtime_error(servedPath + " is missing: build the content first");
  for (const char* phase : {kServedPhase, kEmptyPhase, kLongPhase}) {
    Files::Replace(MasterData::PathFor(phase), *served);
  }
  FillTables(kEmptyPhase, 0);
  FillTables(kLongPhase, kLongCourseRows);
  bench.Report({"master data: the 31 start-up tables, as served", MedianLoadMs(kServedPhase),
                kLoadTargetMs, "ms"});
  bench.Report({fmt::format("master data: the same with {} rows in every table", kLongCourseRows),
                MedianLoadMs(kLongPhase), kLoadTargetMs, "ms"});
}

const Scenario kTables("tables", LoadTables);

}  // namespace
}  // namespace tesslo
