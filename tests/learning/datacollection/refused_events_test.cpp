/*
 * Checks the file that keeps refused events over a restart, one to a line with a number of starts
 * before the JSON. TakeBack hands events out but leaves them in the file until ForgetTakenBack, so
 * the tests can read the file through a second object without using it up.
 */
#include "learning/datacollection/refused_events.h"

#include <gmock/gmock.h>

#include "engine/store/files.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class RefusedFile : public testing::Test {
 protected:
  /// The events that a start would take back, in order.
  std::vector<std::string> TakenBack() {
    RefusedEvents later;
    later.Load(path);
    std::vector<std::string> events;
    for (const RefusedEvents::Event& event : later.TakeBack()) {
      events.push_back(fmt::format("{} {}", event.starts, event.json));
    }
    return events;
  }

  TempDir data;
  const std::string path = data / "refused";
  LogCapture log;
  RefusedEvents refused;
};

TEST_F(RefusedFile, KeepsTheNewestUpToItsBound) {
  refused.Load(path);
  // The loop adds one event more than the bound, so the first, with n 0, is dropped and n 1 leads.
  for (size_t event = 0; event <= RefusedEvents::kMostEvents; ++event) {
    refused.Add({fmt::format("{{\"n\":{}}}", event)});
  }
  const std::vector<std::string> kept = TakenBack();
  ASSERT_EQ(kept.size(), RefusedEvents::kMostEvents);
  EXPECT_EQ(kept.front(), R"(1 {"n":1})");
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("dropped the oldest")));
}

TEST_F(RefusedFile, IsTakenBackAtAFewStartsAndStaysInTheFileTillItIsSafe) {
  // A line without a number counts as 1. The events at 1 are handed out, the one at 3 is given up,
  // and the last line is no event at all, which accounts for the two errors below.
  Files::Replace(path, "{\"old\":1}\n1 {\"a\":1}\n3 {\"b\":1}\nnonsense\n");
  refused.Load(path);
  std::vector<std::string> taken;
  for (const RefusedEvents::Event& event : refused.TakeBack()) taken.push_back(event.json);
  EXPECT_THAT(taken, ElementsAre(R"({"old":1})", R"({"a":1})"));
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("damaged lines"), HasSubstr("gave up 1")));

  // Until they are safe in the queue, a kill leaves them in the file.
  refused.Add({R"({"c":1})", 2});
  EXPECT_THAT(TakenBack(), ElementsAre(R"(1 {"old":1})", R"(1 {"a":1})", R"(2 {"c":1})"));
  refused.ForgetTakenBack();
  EXPECT_THAT(TakenBack(), ElementsAre(R"(2 {"c":1})"));
}

}  // namespace
}  // namespace tesslo
