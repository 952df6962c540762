#include "tests/engine/scene/probe.h"

namespace tesslo {
namespace {

class Tasks : public ProbeTest {
 protected:
  Tasks() {
    ShowScene("[{name: A, Probe: {}}]");
    owner = ProbeOn("A");
  }

  TaskOf<int> Double(int value, float seconds) {
    if (seconds > 0) co_await Seconds(seconds);
    if (value < 0) throw std::runtime_error("negative");
    co_return value * 2;
  }

  Ref<Probe> owner;
  std::string trace;
};

TEST_F(Tasks, RunToTheirFirstWaitAtOnceAndWaitByTheClock) {
  const TaskHandle task = owner->StartTask([&]() -> Task {
    for (int i = 0; i < 100000; ++i) co_await Double(i, 0);
    trace += 'a';
    trace += std::to_string(co_await Double(2, 0.5f));
    co_await EndOfFrame();
    trace += 'e';
    co_await NextFrame();
    trace += 'n';
  });
  EXPECT_EQ(trace, "a");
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
      trace += 'x';
    };
    owner->StartTask([&]() -> Task {
      co_await inner();
      trace += "never";
    });
    StepFrames(3);
    EXPECT_EQ(alive.use_count(), 1);
  }
  EXPECT_EQ(trace, "xxx");
}

TEST_F(Tasks, AReplyAfterTheOwnerHasGoneDoesNothing) {
  std::function<void(int)> reply;
  owner->StartTask([&]() -> Task {
    Completion<int> answer;
    reply = answer;
    trace += std::to_string(co_await answer);
  });
  const auto bound = Bind(owner.Get(), [&] { trace += "bound"; });
  owner->Owner().Destroy();
  StepFrames();
  reply(7);
  bound();
  StepFrames();
  EXPECT_EQ(trace, "");
}

TEST_F(Tasks, AnExceptionEndsOnlyItsOwnTask) {
  for (const int value : {-1, 4}) {
    owner->StartTask([&, value]() -> Task { trace += std::to_string(co_await Double(value, 1)); });
  }
  Step(1);
  EXPECT_EQ(trace, "8");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre("negative"));
}

}  // namespace
}  // namespace tesslo
