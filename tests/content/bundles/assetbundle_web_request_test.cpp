/*
 * A download sink is fed chunks by hand, and both the file it leaves and the lines it logs are
 * checked. The file is opened on construction, chunks are appended in order, and CompleteContent
 * must come last.
 */
#include "content/bundles/assetbundle_web_request.h"

#include <gmock/gmock.h>

#include "engine/store/files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(AssetbundleWebRequest, WritesEachChunkInTurnOverWhateverWasThere) {
  const TempDir folder;
  const std::string path = (folder / "AssetData/lesson/lesson").string();
  AssetbundleWebRequest first(path);
  // This body has 24 characters and the next only 8, so any tail left from the old file would show
  // in the final read.
  ASSERT_TRUE(first.ReceiveData(std::string_view("an older and longer body")));
  first.CompleteContent();

  LogCapture log;
  AssetbundleWebRequest sink(path);
  EXPECT_TRUE(sink.ReceiveData(std::string_view("new ")));
  EXPECT_TRUE(sink.ReceiveData(std::string_view("body")));
  EXPECT_FALSE(sink.ReceiveData({})) << "an empty chunk stops the request";
  sink.CompleteContent();
  EXPECT_EQ(Files::Read(path), "new body");
  EXPECT_THAT(log.lines, testing::Contains(HasSubstr("Done! Saved File to: ")));
}

TEST(AssetbundleWebRequest, AFileThatCannotBeOpenedTakesNothingAndSaysSo) {
  const TempDir folder;
  // A plain file named "taken" sits where the sink needs a folder, so opening must fail.
  Files::Replace((folder / "taken").string(), "a file where a folder should be");
  LogCapture log;
  AssetbundleWebRequest sink((folder / "taken/lesson").string());
  EXPECT_TRUE(sink.Failed());
  EXPECT_FALSE(sink.ReceiveData(std::string_view("body")));
  sink.CompleteContent();
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("Failed to Open File at Dir: "),
                                      HasSubstr("Failed to Save File to: ")));
}

}  // namespace
}  // namespace tesslo
