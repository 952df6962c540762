/*
 * Tests how items are split into batches, how a batch limit is read from text, and where cached
 * replies are stored and how they are read back.
 */
#include <gmock/gmock.h>

#include "engine/store/digest.h"
#include "profiles/sync/batches.h"
#include "profiles/sync/user_data_paths.h"
#include "service/messages/sync_messages.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

TEST(SyncBatches, SplitInOrderWithTwentyForAnyUnusableLimit) {
  std::vector<int> items(45);
  for (int i = 0; i < 45; ++i) items[i] = i;
  const auto batches = DataSync::Batches<int>(items, 20);
  // 45 items at 20 each give 20, 20 and 5. A wrong count must stop the test, since the next lines
  // index the batches.
  ASSERT_THAT(batches, ElementsAre(SizeIs(20), SizeIs(20), SizeIs(5)));
  EXPECT_EQ(batches[1].front(), 20);
  EXPECT_EQ(batches[2].back(), 44);
  EXPECT_THAT(DataSync::Batches<int>({}, 20), IsEmpty());
  for (const int limit : {0, -3}) {
    EXPECT_THAT(DataSync::Batches<int>(items, limit), SizeIs(3)) << limit;
  }

  // The whole text has to be a positive number, so "5x" gives 20 and not 5.
  const struct {
    std::optional<std::string_view> text;
    int size;
  } cases[] = {{"7", 7},   {"abc", 20}, {std::nullopt, 20}, {"0", 20}, {"-1", 20},
               {"5x", 20}, {"", 20}};
  for (const auto& expected : cases) {
    EXPECT_EQ(DataSync::BatchSizeFrom(expected.text), expected.size)
        << expected.text.value_or("none");
  }
}

TEST(UserDataCache, TheSessionNamesItsFolderOnlyThroughADigest) {
  const std::string root = UserDataSaver::RootPath("/files", "Tesslo");
  EXPECT_EQ(root, "/files/Tesslo/UserData/");
  const std::string path = UserDataSaver::FilePath(root, "s3cret/../x", "Chimsy");
  // Slashes and dots in a session would change the path, and hex digits cannot. The doubled
  // slashes are part of the expected text; the file system reads them as one.
  EXPECT_EQ(path, "/files/Tesslo/UserData//" + ToHex(Sha256("s3cret/../x")) + "//Chimsy.data");
  EXPECT_THAT(path, Not(HasSubstr("s3cret")));
  EXPECT_NE(UserDataSaver::SessionFolder(root, "a"), UserDataSaver::SessionFolder(root, "b"));
}

TEST(UserDataCache, InvalidTextReadsAsNothingWithAReason) {
  const auto record = UserDataSaver::ReadCached<embed_BooksListFavoritesExAck>(
      R"({"msgType":1612,"errCode":1,"list":[{"profId":"p1","favorites":[3]}]})");
  if (!record) FAIL() << "a refused reply is still cached";
  EXPECT_EQ(record->list.at(0).favorites, std::vector<int>{3});
  for (const char* text : {"", "{\"list\":", "not json"}) {
    // A new string for each text, so that a reason left by the one before cannot pass for this
    // one.
    std::string error;
    EXPECT_EQ(UserDataSaver::ReadCached<embed_BooksListFavoritesExAck>(text, &error), std::nullopt);
    EXPECT_THAT(error, Not(IsEmpty())) << text;
  }
}

}  // namespace
}  // namespace tesslo
