/*
 * Rows from a SQLite database are loaded into static tables and read back through GetDic and
 * GetInfo. The first tests build a small table in memory to check how columns are matched and
 * values parsed; the last loads a whole file by name and follows what happens when it is missing,
 * invalid or lacks a table. Each load replaces the rows of the one before.
 */
#include "content/masterdata/master_data.h"

#include <gmock/gmock.h>

#include "content/masterdata/tables/catalogue_tables.h"
#include "content/masterdata/tables/course_tables.h"
#include "content/masterdata/tables/launcher_tables.h"
#include "engine/store/database.h"
#include "engine/store/files.h"
#include "engine/store/storage.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tools/pack/tables/master_database.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The table "test" has a column of every kind.
void LoadTestTable(const std::string& columns, const std::string& rows) {
  // The database is gone when this function returns, so the loaded rows must not depend on it.
  Database database = Database::InMemory();
  database.ExecuteScript("CREATE TABLE test (" + columns + "); INSERT INTO test VALUES " + rows);
  MasterTableTest::Load(database);
}

TEST(MasterTable, MapsColumnsByExactNameAndSplitsLists) {
  LoadTestTable(
      "extra, varchar255_list, test_mid, TEST_TYPE1, test_check, end_date, int_list, bigint_list",
      "(1, 'a; b;;', 'z', 7, 1, '2024-02-29 13:05:09', ' 3;+4 ;-5', '5000000000'),"
      "(1, NULL, 'a', 7, 2, '12/31/2023', '', NULL)");
  ASSERT_EQ(MasterTableTest::GetDic().size(), 2u);
  const MasterInfoTest& first = MasterTableTest::GetDic()[0];
  EXPECT_EQ(&first, MasterTableTest::GetInfo("z"));
  // Every semicolon splits, so "a; b;;" gives four parts, and text keeps its spaces and empty
  // parts. Numbers are trimmed: " 3;+4 ;-5" gives 3, 4 and -5.
  EXPECT_THAT(first.Varchar255List, ElementsAre("a", " b", "", ""));
  EXPECT_THAT(first.IntList, ElementsAre(3, 4, -5));
  EXPECT_THAT(first.BigintList, ElementsAre(5'000'000'000));
  EXPECT_EQ(first.EndDate, (MasterDate{2024, 2, 29, 13, 5, 9}));
  // The column TEST_TYPE1 holds 7, but its name differs in case from the expected one, so the
  // field keeps 0.
  EXPECT_EQ(first.TestType1, 0);
  EXPECT_TRUE(first.TestCheck);

  const MasterInfoTest& second = *MasterTableTest::GetInfo("a");
  // Empty text and NULL both give an empty list, and a check value of 2 does not count as true.
  EXPECT_TRUE(second.Varchar255List.empty() && second.IntList.empty() && !second.TestCheck);
  EXPECT_EQ(MasterTableTest::GetInfo("A"), nullptr);
}

TEST(MasterTable, ABadRowStopsTheLoadAndKeepsTheRowsBeforeIt) {
  // In turn: a repeated key, empty list parts, a part that is no number, a value too large for 32
  // bits, 29 February outside a leap year, and a missing date.
  for (const std::string bad :
       {"'good', '1', '2024-01-01'", "'b', ';', '2024-01-01'", "'b', '1;x', '2024-01-01'",
        "'b', '5000000000', '2024-01-01'", "'b', '1', '2023-02-29'", "'b', '1', NULL"}) {
    const auto load = [&] {
      LoadTestTable("test_mid, int_list, end_date", "('good', '1', '2024-01-01'), (" + bad + ")");
    };
    EXPECT_THAT(load, testing::ThrowsMessage<MasterDataError>(HasSubstr("test, row 2: "))) << bad;
    EXPECT_EQ(MasterTableTest::GetDic().size(), 1u);
  }
}

TEST(MasterData, LoadsOnlyItsOwnTablesAndReportsABadDatabase) {
  const TempDir dir;
  const LogCapture log;
  Storage::Open(dir.Path(), "app");
  const std::string path = Storage::PersistentFolder() + "/master_data_qa.bytes";
  // A missing file must fail without being created, which opening a SQLite database for writing
  // could do.
  EXPECT_FALSE(MasterData::Load("qa"));
  EXPECT_FALSE(Files::IsFile(path));
  Files::Replace(path, "this is no database");
  EXPECT_FALSE(MasterData::Load("qa"));

  Files::Replace(path, BuildMasterDatabase({}));
  Database database(path, Database::Access::ReadWrite);
  database.ExecuteScript(
      "INSERT INTO books (books_mid) VALUES (4);"
      "INSERT INTO launcher_dashboard (launcher_dashboard_mid) VALUES (4)");
  EXPECT_TRUE(MasterData::Load("qa"));
  EXPECT_NE(MasterTableBooks::GetInfo(4), nullptr);
  // A table without rows still counts as loaded, which sets it apart from one that was never read.
  EXPECT_TRUE(MasterTableSongs::IsLoaded() && MasterTableSongs::GetDic().empty());
  EXPECT_EQ(MasterTableLauncherDashboard::GetInfo(4), nullptr);
  EXPECT_FALSE(MasterTableLauncherDashboard::IsLoaded());

  database.ExecuteScript("DROP TABLE songs");
  EXPECT_FALSE(MasterData::Load("qa"));
  // One error for each failed load: no file, no database, no songs table.
  ASSERT_EQ(log.errors.size(), 3u);
  EXPECT_THAT(log.errors.back(), HasSubstr("songs"));
}

}  // namespace
}  // namespace tesslo
