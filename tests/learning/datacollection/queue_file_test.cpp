/*
 * Checks the file behind DataCollectionSenderData, a queue in which Add and Next change memory and
 * Save adds those changes to the end of the file. An added event is a line starting with +, a
 * removal a line holding -, and the file is deleted once nothing waits. The tests cut the file
 * short, replace it or block it, then read it back through a second queue object.
 */
#include <gmock/gmock.h>

#include "engine/store/files.h"
#include "learning/datacollection/data_collection_sender_data.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace tesslo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class QueueFile : public testing::Test {
 protected:
  QueueFile() { queue.Load(path); }

  void AddAndSave(const std::string& event) {
    queue.Add(event);
    queue.Save();
  }

  std::vector<std::string> Stored() const {
    DataCollectionSenderData stored;
    stored.Load(path);
    std::vector<std::string> events;
    for (; stored.Count() > 0; stored.Next()) events.push_back(stored.GetEvent());
    return events;
  }

  TempDir data;
  const std::string path = data / "queue";
  LogCapture log;
  DataCollectionSenderData queue;
};

TEST_F(QueueFile, ChangesAreAddedToItsEndAndItGoesWhenNothingWaits) {
  AddAndSave("a");
  AddAndSave("b");
  const std::string before = Files::Read(path).value_or("");
  EXPECT_FALSE(before.empty()) << "the queue is not written";
  queue.Next();
  AddAndSave("c");
  EXPECT_EQ(Files::Read(path), before + "-\n+c\n");
  EXPECT_THAT(Stored(), ElementsAre("b", "c"));

  // Two events wait, so the third Next meets an empty queue and must do nothing, or d would be
  // missing below.
  for (int i = 0; i < 3; ++i) queue.Next();
  queue.Save();
  EXPECT_FALSE(Files::IsFile(path));
  AddAndSave("d");
  EXPECT_THAT(Stored(), ElementsAre("d"));
}

TEST_F(QueueFile, CutOffAnywhereItKeepsEveryWholeEntryAndTakesMore) {
  struct Stage {
    size_t size;
    std::vector<std::string> events;
  };
  std::vector<Stage> stages{{0, {}}};
  const auto note = [&] { stages.push_back({Files::Read(path)->size(), Stored()}); };
  AddAndSave("first");
  note();
  AddAndSave("second");
  note();
  queue.Next();
  queue.Save();
  note();
  const std::string whole = Files::Read(path).value_or("");
  EXPECT_FALSE(whole.empty()) << "the queue is not written";

  // The stage is the last save whose bytes are whole at this size. A cut inside +second, for
  // example, leaves first alone, and later must not be joined to the torn line. The full size
  // moves stage to the last entry and ends the loop, so stage + 1 stays in range.
  for (size_t size = 0, stage = 0; size <= whole.size(); ++size) {
    if (stages[stage + 1].size == size) ++stage;
    Files::Replace(path, whole.substr(0, size));
    queue.Load(path);
    AddAndSave("later");
    std::vector<std::string> expected = stages[stage].events;
    expected.push_back("later");
    EXPECT_EQ(Stored(), expected) << "cut at " << size;
  }
  EXPECT_THAT(stages.back().events, ElementsAre("second"));
  EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(QueueFile, AFileThatIsNoQueueIsSetAside) {
  // A line in the form of an entry is not enough: without the beginning that a queue writes, the
  // file is moved away unchanged and a new queue starts.
  Files::Replace(path, "+something else\n");
  queue.Load(path);
  AddAndSave("a");
  EXPECT_THAT(Stored(), ElementsAre("a"));
  EXPECT_EQ(Files::Read(path + ".damaged"), "+something else\n");
  EXPECT_THAT(log.errors, ElementsAre(HasSubstr("no queue")));
}

TEST_F(QueueFile, WhatCouldNotBeWrittenIsWrittenByTheNextSave) {
  Files::MakeFolder(path);
  EXPECT_THROW(AddAndSave("a"), FileError);
  EXPECT_FALSE(queue.IsSaved());
  Files::RemoveFolder(path);
  queue.Save();
  AddAndSave("b");
  EXPECT_THAT(Stored(), ElementsAre("a", "b"));
}

TEST_F(QueueFile, ALoadedQueueIsWrittenAnewBeforeItCountsAsSaved) {
  AddAndSave("a");
  queue.Load(path);
  // Loading alone does not count as saved, even though file and memory agree. The blocked Save
  // must throw, which shows that it does write, and must keep the event for the next one.
  EXPECT_FALSE(queue.IsSaved());
  Files::Watch([&](const std::string& written) { return written == path ? EPERM : 0; });
  EXPECT_THROW(queue.Save(), FileError);
  Files::Watch({});
  queue.Save();
  EXPECT_TRUE(queue.IsSaved());
  EXPECT_THAT(Stored(), ElementsAre("a"));
}

}  // namespace
}  // namespace tesslo
