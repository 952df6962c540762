#include "engine/core/task.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace tesslo {
namespace detail {

/// A chain of coroutine frames: the started task and those it awaits. Control passes between them
/// through the loop in Run, so a long run of awaits that never wait does not grow the stack.
struct RunningTask {
  RunningTask(Task task, std::string_view origin, OnTaskEnd onEnd)
      : root(std::move(task)), origin(origin), onEnd(std::move(onEnd)) {}

  void Begin() {
    root.Begin(*this, nullptr);
    Run();
  }

  void Run() {
    isExecuting = true;
    while (next && !isDone) std::exchange(next, nullptr).resume();
    isExecuting = false;
    if (!isDone && !root.frame_.done()) return;
    // A task that was stopped from inside keeps that end, though it may have run to its last line.
    TaskEnd how = TaskEnd::Stopped;
    if (root.frame_.done()) {
      how = TaskEnd::Failed;
      Guarded(origin, [&] {
        root.await_resume();
        how = TaskEnd::Done;
      });
    }
    Stop(how);
  }

  /// Whether it went on.
  bool ResumeIfReady(TaskPhase phase) {
    if (isDone || isExecuting || wait.phase != phase) return false;
    // The condition is foreign code too: it may throw, or stop this task.
    std::optional<bool> isOver;
    isExecuting = true;
    Guarded(origin, [&] { isOver = wait.isOver(); });
    isExecuting = false;
    if (isDone || !isOver) {
      Stop(isOver ? TaskEnd::Stopped : TaskEnd::Failed);
      return false;
    }
    if (!*isOver) return false;
    next = waiting;
    Run();
    return true;
  }

  /// The first call decides how the task ended. Its frames go once it no longer executes, and
  /// then whoever waits for it is told.
  void Stop(TaskEnd how = TaskEnd::Stopped) {
    isDone = true;
    if (!*outcome) *outcome = how;
    if (isExecuting) return;
    wait = {};
    {
      // Moved out first, because the destructors of its locals may stop this task again.
      const Task frames = std::move(root);
    }
    if (const OnTaskEnd tell = std::exchange(onEnd, {})) {
      Guarded(origin, [&] { tell(**outcome); });
    }
  }

  /// Empty once stopped; nothing reads it after that.
  Task root;
  std::string_view origin;
  OnTaskEnd onEnd;
  std::shared_ptr<std::optional<TaskEnd>> outcome = std::make_shared<std::optional<TaskEnd>>();
  std::coroutine_handle<> next;
  std::coroutine_handle<> waiting;
  Wait wait;
  bool isExecuting = false;
  bool isDone = false;
};

bool Suspend(RunningTask& task, std::coroutine_handle<> frame, Wait wait) {
  if (task.isDone) return true;
  if (wait.phase == TaskPhase::AfterUpdate && wait.isOver()) return task.isDone;
  task.waiting = frame;
  task.wait = std::move(wait);
  return true;
}

void ContinueWith(RunningTask& task, std::coroutine_handle<> frame) { task.next = frame; }

}  // namespace detail

namespace {

/// Sums of frame times fall a hair short of the round numbers that waits ask for.
constexpr double kTimeSlack = 1e-6;

std::vector<std::shared_ptr<detail::RunningTask>>& AllTasks() {
  // Never destroyed: static task groups stop their tasks when the process ends.
  static auto& tasks = *new std::vector<std::shared_ptr<detail::RunningTask>>;
  return tasks;
}

Wait UntilTime(double (*now)(), float seconds) {
  return {[now, frame = Clock::Frame(), end = now() + seconds - kTimeSlack] {
    return Clock::Frame() > frame && now() >= end;
  }};
}

}  // namespace

Wait NextFrame() { return Seconds(0); }
Wait EndOfFrame() {
  return {[] { return true; }, TaskPhase::EndOfFrame};
}
Wait Seconds(float seconds) { return UntilTime(Clock::Now, seconds); }
Wait Until(std::function<bool()> condition) { return {std::move(condition)}; }

void TaskHandle::Stop() const {
  if (const auto task = task_.lock()) task->Stop();
}

bool TaskHandle::IsDone() const {
  const auto task = task_.lock();
  return !task || task->isDone;
}

std::optional<TaskEnd> TaskHandle::End() const {
  if (!outcome_) return TaskEnd::Stopped;
  return *outcome_;
}

TaskHandle TaskGroup::Start(Task task, std::string_view origin, OnTaskEnd onEnd) {
  const auto running =
      std::make_shared<detail::RunningTask>(std::move(task), origin, std::move(onEnd));
  const TaskHandle handle(running, running->outcome);
  if (isClosed_) {
    running->Stop();
    return handle;
  }
  std::erase_if(tasks_, [](const TaskHandle& started) { return started.IsDone(); });
  tasks_.push_back(handle);
  AllTasks().push_back(running);
  running->Begin();
  return handle;
}

void TaskGroup::StopAll() {
  for (const TaskHandle& task : std::exchange(tasks_, {})) task.Stop();
}

void TaskGroup::ResumeAll(TaskPhase phase) {
  auto& tasks = AllTasks();
  // What one task does may end another's wait: that one goes on in the same frame, so that a
  // chain of steps takes a frame in all rather than a frame each. A wait for time or for the next
  // frame never ends in the frame it began, and the end of the frame comes once.
  constexpr int kMostPasses = 8;
  const int passes = phase == TaskPhase::AfterUpdate ? kMostPasses : 1;
  for (int pass = 0; pass < passes; ++pass) {
    bool wentOn = false;
    // By index: resumed tasks start others, which have had their turn by starting.
    for (size_t i = 0, count = tasks.size(); i < count; ++i) {
      wentOn |= tasks[i]->ResumeIfReady(phase);
    }
    if (!wentOn) break;
  }
  std::erase_if(tasks, [](const auto& task) { return task->isDone; });
}

}  // namespace tesslo
