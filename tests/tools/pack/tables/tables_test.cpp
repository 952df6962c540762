/*
 * Packs YAML rows from a temporary folder into a database and reads them back through the app's
 * own tables, then feeds the reader one faulty file at a time. The packed bytes must be written to
 * a file and loaded by MasterData before the static table lookups can answer.
 */
#include <gmock/gmock.h>

#include "content/masterdata/master_data.h"
#include "content/masterdata/tables/app_tables.h"
#include "content/masterdata/tables/course_tables.h"
#include "engine/store/files.h"
#include "tests/support/temp_dir.h"
#include "tools/pack/tables/master_database.h"

namespace tesslo {
namespace {

TEST(PackTables, RowsReachTheAppInWrittenOrderAndTheBytesRepeat) {
  const TempDir dir;
  // The first key is 2^53 + 1, which a double would round to 9007199254740992, so it has to stay
  // an integer all the way. The second row leaves out its version and gets 1.
  Files::Replace(dir / "rows/content.yaml",
                 "- {content_mid: 9007199254740993, version: 3}\n- {content_mid: 2}\n");
  // The quotes keep 007 and 1.10 as texts; read as numbers they would lose their zeros.
  Files::Replace(dir / "rows/app_identification.yaml",
                 "# A comment\n"
                 "- app_identification_mid: '007'\n"
                 "  prod_versions: [\"it's\", '', '1.10']\n");
  const std::vector<TableFile> files = ReadTableFiles(dir / "rows");
  EXPECT_EQ(files.at(0).rows.at(0).Find("prod_versions")->line, 3);
  const std::string bytes = BuildMasterDatabase(files);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing the whole database.
  EXPECT_TRUE(bytes == BuildMasterDatabase(ReadTableFiles(dir / "rows")));

  Files::Replace(dir / "database", bytes);
  MasterData::LoadFile(dir / "database");
  ASSERT_EQ(MasterTableContent::GetDic().size(), 2u);
  EXPECT_EQ(MasterTableContent::GetDic()[0].ContentMid, 9007199254740993);
  EXPECT_EQ(MasterTableContent::GetDic()[0].Version, 3);
  EXPECT_EQ(MasterTableContent::GetDic()[1].Version, 1);
  ASSERT_TRUE(MasterTableAppIdentification::GetInfo("007"));
  EXPECT_THAT(MasterTableAppIdentification::GetInfo("007")->ProdVersions,
              testing::ElementsAre("it's", "", "1.10"));
}

TEST(PackTables, AFaultNamesItsFileAndLine) {
  const struct {
    std::string file, text, message;
  } cases[] = {
      {"boks.yaml", "", "1: unknown table \"boks\""},
      {"books.yml", "", "1: expected a <table>.yaml"},
      {"books.yaml", "books_mid: 1", "1: expected a list of rows"},
      {"books.yaml", "- books_mid: 1\n  Name: x", "2: books has no column \"Name\""},
      {"books.yaml", "- books_mid: 1\n  version: new", "2: version needs a 32-bit whole number"},
      {"books.yaml", "- books_mid: 1\n  name: [a]", "2: name needs a text"},
      {"books.yaml", "- books_mid: 1\n  name: a\n  name: b", "3: name is given twice"},
      {"books.yaml", "- books_mid: 1\n- name: a", "2: the row needs books_mid"},
      {"books.yaml", "- books_mid: 1\n- books_mid: 01", "2: the key 1 is already used on line 1"},
      {"books.yaml", "- books_mid: 1\n  name: a: b", "2: "},
      {"match.yaml", "- match_mid: 1\n  name: [a;b]", "2: name needs a list of texts without ';'"},
      {"match.yaml", "- match_mid: 1\n  name: a", "2: name needs a list"},
  };
  for (const auto& bad : cases) {
    // The reader takes a whole folder, so a new one for each case keeps an earlier fault from
    // being reported again.
    const TempDir dir;
    const std::string path = dir / bad.file;
    Files::Replace(path, bad.text);
    // Matching the start lets the case of "a: b" ask for its line alone.
    EXPECT_THAT([&] { ReadTableFiles(dir.Path()); },
                testing::ThrowsMessage<TableError>(testing::StartsWith(path + ":" + bad.message)));
  }
}

}  // namespace
}  // namespace tesslo
