/*
 * Runs coroutine tasks on a component and checks when they resume, how they end and who is told.
 * Tasks write letters to the fixture's trace, so one string shows both what ran and in what order.
 * Nothing moves on between the calls to StepFrames() and Step(), so the trace can be checked after
 * exact frames. The later tests cover stopping, exceptions and destruction, including tasks that
 * are stopped while they run.
 */
#include "tests/engine/scene/probe.h"

namespace tesslo {
namespace {

// Has no end of its own, so a task made from it can finish only by being stopped.
Task Forever() {
  co_await Until([] { return false; });
}

// Writes to shared memory, so that the test can read the result after this coroutine's frame has
// gone.
Task HearEnd(TaskHandle task, std::shared_ptr<std::optional<TaskEnd>> heard) {
  *heard = co_await task;
}

class Tasks : public ProbeTest {
 protected:
  Tasks() {
    ShowScene("[{name: A, Probe: {}}]");
    owner = ProbeOn("A");
  }

  // With no seconds to wait it finishes without suspending. A negative value throws after the
  // wait, into whoever awaits it.
  TaskOf<int> Double(int value, float seconds) {
    if (seconds > 0) co_await Seconds(seconds);
    if (value < 0) throw std::runtime_error("negative");
    co_return value * 2;
  }

  Ref<Probe> owner;
  std::string trace;
  bool throwNow = false;
  bool stopInside = false;
};

TEST_F(Tasks, RunToTheirFirstWaitAtOnceAndWaitByTheClock) {
  const TaskHandle task = owner->StartTask([&]() -> Task {
    // Awaits that don't wait must all finish inside StartTask, without using up the stack however
    // many there are.
    for (int i = 0; i < 100000; ++i) co_await Double(i, 0);
    trace += 'a';
    trace += std::to_string(co_await Double(2, 0.5f));
    co_await EndOfFrame();
    trace += 'e';
    co_await NextFrame();
    trace += 'n';
  });
  EXPECT_EQ(trace, "a");
  // Half a second is 30 frames here, so after 29 nothing has changed. The 30th brings both the
  // doubled 2 and the end of that same frame.
  StepFrames(29);
  EXPECT_EQ(trace, "a");
  StepFrames();
  EXPECT_EQ(trace, "a4e");
  StepFrames();
  EXPECT_EQ(trace, "a4en");
  EXPECT_TRUE(task.IsDone());
}

TEST_F(Tasks, OneThatAnotherReadiesGoesOnInTheSameFrameButTimeStillWaits) {
  bool ready = false;
  // The older task waits on what the younger one does after its next frame.
  owner->StartTask([&]() -> Task {
    co_await Until([&] { return ready; });
    trace += 'b';
    co_await NextFrame();
    trace += 'n';
  });
  owner->StartTask([&]() -> Task {
    co_await NextFrame();
    ready = true;
    trace += 'a';
  });
  StepFrames();
  // The older task had its turn before ready was set, and still goes on in this frame. Its wait
  // for the next frame must then last until the next step, or the trace would already hold the
  // 'n'.
  EXPECT_EQ(trace, "ab");
  StepFrames();
  EXPECT_EQ(trace, "abn");

  // The end of a frame still comes once a frame.
  int ends = 0;
  owner->StartTask([&]() -> Task {
    for (;;) {
      co_await EndOfFrame();
      ++ends;
    }
  });
  StepFrames(3);
  EXPECT_EQ(ends, 3);
}

TEST_F(Tasks, StoppedFromInsideTheyEndAtTheNextWait) {
  // Destroying the owner comes last, as the loop needs it again after the other two.
  const Action endings[] = {[&] { owner->StopAllTasks(); },
                            [&] { owner->Owner().SetActive(false); },
                            [&] { owner->Owner().Destroy(); }};
  for (const Action& end : endings) {
    owner->Owner().SetActive(true);
    const auto alive = std::make_shared<int>();
    const auto inner = [&]() -> Task {
      // Held by the frame, so that its count shows whether the frame was freed.
      const auto local = alive;  // NOLINT(performance-unnecessary-copy-initialization)
      co_await NextFrame();
      end();
      // Still runs, since stopping takes hold only where a task waits or returns. The outer task
      // never gets control back, which leaves one x for each ending.
      trace += 'x';
    };
    owner->StartTask([&]() -> Task {
      co_await inner();
      trace += "never";
    });
    StepFrames(3);
    // Only the test's own pointer is left, so the stopped coroutine's frame has been freed with
    // its copy.
    EXPECT_EQ(alive.use_count(), 1);
  }
  EXPECT_EQ(trace, "xxx");
}

TEST_F(Tasks, AReplyAfterTheOwnerHasGoneDoesNothing) {
  std::function<void(int)> reply;
  owner->StartTask([&]() -> Task {
    Completion<int> answer;
    // A copy of the completion leaves the task, so it can be called when the waiting coroutine no
    // longer exists.
    reply = answer;
    trace += std::to_string(co_await answer);
  });
  const auto bound = Bind(owner.Get(), [&] { trace += "bound"; });
  owner->Owner().Destroy();
  StepFrames();
  // A live task would now write "7", and the bound action would write its own word. The destroyed
  // owner silences both.
  reply(7);
  bound();
  StepFrames();
  EXPECT_EQ(trace, "");
}

TEST_F(Tasks, AnExceptionEndsOnlyItsOwnTask) {
  for (const int value : {-1, 4}) {
    // The value is captured by copy because the loop variable is gone by the time the task resumes
    // a second later.
    owner->StartTask([&, value]() -> Task { trace += std::to_string(co_await Double(value, 1)); });
  }
  Step(1);
  EXPECT_EQ(trace, "8");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre("negative"));
}

TEST_F(Tasks, EveryWayOfEndingIsToldOnceAndAnAwaitedHandleGivesIt) {
  const struct {
    const char* way;
    std::function<void(const TaskHandle&)> end;
    TaskEnd told;
  } cases[] = {
      {"runs out", [](const TaskHandle&) {}, TaskEnd::Done},
      {"throws", [&](const TaskHandle&) { throwNow = true; }, TaskEnd::Failed},
      {"stopped by its handle", [](const TaskHandle& task) { task.Stop(); }, TaskEnd::Stopped},
      {"stopped with its group", [&](const TaskHandle&) { owner->StopAllTasks(); },
       TaskEnd::Stopped},
      {"deactivated", [&](const TaskHandle&) { owner->Owner().SetActive(false); },
       TaskEnd::Stopped},
      {"stops itself", [&](const TaskHandle&) { stopInside = true; }, TaskEnd::Stopped},
  };
  for (const auto& expected : cases) {
    owner->Owner().SetActive(true);
    // The flags belong to the fixture and would otherwise carry one case over into the next.
    throwNow = stopInside = false;
    std::vector<TaskEnd> told;
    const TaskHandle task = owner->StartTask(
        [&]() -> Task {
          // Gives the case time to act: its ending is applied before this wait is over.
          co_await NextFrame();
          if (throwNow) throw std::runtime_error("thrown");
          if (stopInside) owner->StopAllTasks();
          co_await NextFrame();
        },
        [&](TaskEnd how) { told.push_back(how); });
    // The waiter lives elsewhere, so that it outlasts what it waits for.
    const auto heard = std::make_shared<std::optional<TaskEnd>>();
    TaskGroup others;
    others.Start(HearEnd(task, heard));
    expected.end(task);
    StepFrames(3);
    // Exactly one entry, so an ending that is told twice fails as well.
    EXPECT_THAT(told, testing::ElementsAre(expected.told)) << expected.way;
    EXPECT_EQ(task.End(), expected.told) << expected.way;
    EXPECT_EQ(*heard, expected.told) << expected.way;
  }
  // Of the six ways only the exception logs an error; being stopped is no fault.
  EXPECT_THAT(TakeErrors(), testing::ElementsAre("thrown"));

  // A task that cannot start is stopped at once, and its owner's destruction stops the rest.
  owner->Owner().SetActive(false);
  std::vector<TaskEnd> told;
  owner->StartTask([]() -> Task { co_return; }, [&](TaskEnd how) { told.push_back(how); });
  EXPECT_THAT(TakeErrors(), testing::SizeIs(1)) << "inactive";
  owner->Owner().SetActive(true);
  owner->StartTask([]() -> Task { co_await Until([] { return false; }); },
                   [&](TaskEnd how) { told.push_back(how); });
  owner->Owner().Destroy();
  // The first entry comes from the start that was refused, the second from the destruction of the
  // owner.
  EXPECT_THAT(told, testing::ElementsAre(TaskEnd::Stopped, TaskEnd::Stopped));
}

TEST_F(Tasks, AGroupThatGoesStopsWhatItsTasksEndsStart) {
  // Declared outside the block, so that it still exists when the group's destructor runs the
  // callbacks.
  std::vector<TaskEnd> told;
  {
    TaskGroup group;
    group.Start(Forever(), "first", [&](TaskEnd how) {
      told.push_back(how);
      // Runs while the group is being destroyed. The task it starts has to be stopped and told as
      // well, or it would outlive its group.
      group.Start(Forever(), "second", [&](TaskEnd again) { told.push_back(again); });
    });
  }
  StepFrames(2);
  EXPECT_THAT(told, testing::ElementsAre(TaskEnd::Stopped, TaskEnd::Stopped));
}

}  // namespace
}  // namespace tesslo
