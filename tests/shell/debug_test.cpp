/*
 * Checks where debug lines go: into JSON files on disk, into the list held in memory, and onto the
 * viewer. A line enters through the static calls of Debug and reaches whichever component has been
 * added to the scene. The file tests destroy the writing component before they read its files,
 * since each file must parse as a whole JSON document. The last test covers the frame-rate label
 * and its size.
 */
#include "shell/debug.h"

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/input/input_feed.h"
#include "shell/debug_log_manager.h"
#include "shell/file_debug_log.h"
#include "shell/fps_label.h"
#include "tests/shell/shell_test.h"

namespace tesslo {
namespace {

using DebugLog = ShellTest;

TEST_F(DebugLog, WithTheLogOffTheFileGetsOnlyErrorsAndForcedLines) {
  const std::string logs = Storage::PersistentFolder() + "/Vesk/DebugLog";
  Log::SetEnabled(false);
  auto& file = Object::Create("Log").Add<FileDebugLog>();
  Debug::Log("dropped");
  Debug::LogWarning(DLogType::ProfileSync, false, "dropped");
  // No file exists yet, so the two dropped lines did not even cause one to be made.
  EXPECT_THAT(Files::ListFiles(logs), testing::IsEmpty());

  // The true forces this line through while the log is off. The same overload with false was
  // dropped above.
  Debug::Log(DLogType::ProfileSync, true, "step {}", 1);
  Debug::Log("dropped");
  // The quotes inside the text would break the JSON if they were written unescaped.
  Debug::LogError("a \"bad\" thing");
  file.Destroy();
  const std::optional<std::string> written = Files::Read(logs + "/" + Files::ListFiles(logs).at(0));
  if (!written) FAIL() << "the log cannot be read back";
  const Json entries = ParseJson(*written);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]["l"], "[ProfileSync] step 1");
  EXPECT_EQ(entries[1]["t"], "Error");
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(DebugLog, FilesHaveASizeAndOnlyTheNewestAreKept) {
  const std::string logs = Storage::PersistentFolder() + "/Vesk/DebugLog";
  // Three logs older than the ones this test writes, and a file that is no log and has to survive
  // the clearing.
  for (const char* earlier :
       {"DebugLog.2020.01.01.00.00.00.json", "DebugLog.2020.01.02.00.00.00.json",
        "DebugLog.2020.01.03.00.00.00.json", "notes.txt"}) {
    Files::Replace(logs + "/" + earlier, "[]");
  }
  auto& file = Object::Create("Log").Add<FileDebugLog>();
  const std::string line(4000, 'x');
  constexpr int kLines = 1000;
  // About 4 MB of text in all, enough to spread over several files and push out the old ones.
  for (int number = 0; number < kLines; ++number) Debug::LogError("{} {}", number, line);
  file.Destroy();
  TakeErrors();

  std::vector<std::string> names = Files::ListFiles(logs);
  // The extra one is notes.txt, which is listed last and then taken off so that the loop sees logs
  // alone.
  EXPECT_EQ(names.size(), FileDebugLog::kMostFiles + 1);
  EXPECT_EQ(names.back(), "notes.txt");
  names.pop_back();
  for (const std::string& name : names) {
    EXPECT_THAT(name, testing::Not(testing::StartsWith("DebugLog.2020"))) << "an old file is kept";
    const std::string path = Files::Child(logs, name);
    EXPECT_LE(Files::Size(path), FileDebugLog::kMostBytes) << name;
    EXPECT_GT(ParseJson(Files::Read(path).value_or("")).size(), 0u) << name;
  }
  const Json newest = ParseJson(Files::Read(logs + "/" + names.back()).value_or(""));
  EXPECT_THAT(newest.back()["l"].get<std::string>(),
              testing::StartsWith(fmt::format("{} ", kLines - 1)));
}

TEST_F(DebugLog, TheListKeepsTheNewest99) {
  const auto& list = Object::Create("App").Add<DebugLogManager>().LogList();
  // Of 120 lines the list keeps 120 down to 22, with the newest at the front.
  for (int line = 1; line <= 120; ++line) Debug::LogWarning("line {}", line);
  EXPECT_EQ(list.size(), 99u);
  // The single dots match the signs around an eight-character time such as 12:34:56.
  EXPECT_THAT(list.front(), testing::MatchesRegex("<color=yellow>.[0-9:]{8}. line 120\n</color>"));
}

TEST_F(DebugLog, AViewerThatOutlivesItsListStillClearsAndCloses) {
  // The scene has a viewer but no DebugLogManager, so both buttons have to work without a list
  // behind them.
  ShowScene(R"(
    - name: Viewer
      DebugViewer: {scrollItemPrefab: Row, contentRoot: Content}
      children:
        - {name: Row, active: false, Text: {}}
        - name: Content
          children: [{name: Old, Text: {}}])");
  auto& viewer = Named("Viewer").Require<DebugViewer>();
  viewer.OnClickClear();
  StepFrames();
  EXPECT_EQ(Named("Content").ChildCount(), 0);
  viewer.OnClickClose();
  StepFrames();
  EXPECT_FALSE(Scenes::FindObject("Viewer", Search::All));
}

TEST_F(DebugLog, TheWheelSizesTheFrameRateWithinLimits) {
  FPSLabel::Create();
  InputFeed::MouseMove({30, 690});
  // The share must equal the limit exactly, so the size stops there however many turns follow. The
  // second pass starts from the upper limit and runs down to the lower one.
  for (const auto& [notch, limit] : {std::pair{1.0f, 0.25f}, {-1.0f, 0.02f}}) {
    for (int turn = 0; turn < 30; ++turn) {
      InputFeed::Wheel({0, notch});
      StepFrames();
    }
    EXPECT_EQ(Scenes::Find<FPSLabel>()->HeightShare(), limit);
  }
}

}  // namespace
}  // namespace tesslo
