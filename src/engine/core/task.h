/// Tasks: coroutines that read from top to bottom and wait for frames, time and other work.
///
///     Task Game::Play() {
///       co_await Seconds(0.3f);
///       co_await Ask(question);                     // another task
///       co_await Until([&] { return answered; });
///     }
///
/// A task does nothing until it is awaited or given to Component::StartTask. Take parameters by
/// value unless the caller awaits the task at once.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/core/ref.h"

namespace tesslo {

/// When in the frame a waiting task goes on.
enum class TaskPhase { AfterUpdate, EndOfFrame };

/// How a started task ended: it ran to its end, an exception ended it (and was logged), or it was
/// stopped: by its handle, with all of its group, or with its owner's destruction or deactivation.
enum class TaskEnd { Done, Failed, Stopped };
/// Told once, when a started task has ended and its frames are gone.
using OnTaskEnd = std::function<void(TaskEnd)>;

/// Something to wait for. `isOver` is asked once a frame.
struct Wait {
  std::function<bool()> isOver;
  TaskPhase phase = TaskPhase::AfterUpdate;
};

[[nodiscard]] Wait NextFrame();
/// After this frame has been drawn.
[[nodiscard]] Wait EndOfFrame();
/// By the clock's time; always at least one frame.
[[nodiscard]] Wait Seconds(float seconds);
/// Goes on at once when `condition` already holds.
[[nodiscard]] Wait Until(std::function<bool()> condition);

namespace detail {

struct RunningTask;

/// Records what the task waits for. False when it can go straight on.
bool Suspend(RunningTask& task, std::coroutine_handle<> frame, Wait wait);
/// Hands control to `frame`, unless the task has been stopped.
void ContinueWith(RunningTask& task, std::coroutine_handle<> frame);

template <class Result>
struct Awaiter {
  bool await_ready() const { return false; }
  bool await_suspend(std::coroutine_handle<> frame) {
    // The analyser loses track of `task` through the coroutine's frame.
    return Suspend(task, frame, std::move(wait));  // NOLINT(clang-analyzer-core.CallAndMessage)
  }
  auto await_resume() { return result(); }

  RunningTask& task;
  Wait wait;
  Result result;
};

struct PromiseBase {
  struct ReturnToCaller : std::suspend_always {
    void await_suspend(std::coroutine_handle<>) const noexcept {
      ContinueWith(*promise.task, promise.caller);
    }
    const PromiseBase& promise;
  };

  std::suspend_always initial_suspend() const { return {}; }
  ReturnToCaller final_suspend() const noexcept { return {{}, *this}; }
  void unhandled_exception() { error = std::current_exception(); }

  auto await_transform(Wait wait) {
    return Awaiter{*task, std::move(wait), [] {}};
  }

  /// A handle with IsDone(): a tween, a started task, a scene load. If it also has Result(), that
  /// is the value of the co_await.
  template <class Work>
    requires requires(const Work& work) { work.IsDone(); }
  auto await_transform(const Work& work) {
    const auto result = [work] {
      if constexpr (requires { work.Result(); }) return work.Result();
    };
    return Awaiter{*task, {[work] { return work.IsDone(); }}, result};
  }

  template <class Work>
  auto await_transform(std::shared_ptr<Work> work) {
    return Awaiter{*task, {[work] { return !work || work->IsDone(); }}, [work] { return work; }};
  }

  template <class Inner>
    requires requires { typename Inner::promise_type; }
  Inner await_transform(Inner inner) {
    return inner;
  }

  RunningTask* task = nullptr;
  std::coroutine_handle<> caller;
  std::exception_ptr error;
};

template <class T>
struct Promise : PromiseBase {
  void return_value(T result) { value.emplace(std::move(result)); }
  std::optional<T> value;
};

template <>
struct Promise<void> : PromiseBase {
  void return_void() {}
};

}  // namespace detail

/// A task that gives a T. An exception passes to whoever awaits it.
template <class T>
class [[nodiscard]] TaskOf {
 public:
  struct promise_type : detail::Promise<T> {
    TaskOf get_return_object() { return TaskOf(Frame::from_promise(*this)); }
  };
  using Frame = std::coroutine_handle<promise_type>;

  TaskOf(TaskOf&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  ~TaskOf() {
    if (frame_) frame_.destroy();
  }

  bool await_ready() const { return false; }
  template <class Caller>
  void await_suspend(std::coroutine_handle<Caller> caller) {
    Begin(*caller.promise().task, caller);
  }
  T await_resume() {
    if (frame_.promise().error) std::rethrow_exception(frame_.promise().error);
    // A task that ended without an error has given its value.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access)
    if constexpr (!std::is_void_v<T>) return std::move(*frame_.promise().value);
  }

 private:
  friend struct detail::RunningTask;

  explicit TaskOf(Frame frame) : frame_(frame) {}

  void Begin(detail::RunningTask& task, std::coroutine_handle<> caller) {
    frame_.promise().task = &task;
    frame_.promise().caller = caller;
    detail::ContinueWith(task, frame_);
  }

  Frame frame_;
};

using Task = TaskOf<void>;

/// A started task. An empty handle counts as stopped. Awaiting a handle gives how the task ended.
class TaskHandle {
 public:
  TaskHandle() = default;

  /// A task that stops itself runs on to its next wait and ends there.
  void Stop() const;
  /// Finished, failed or stopped.
  bool IsDone() const;
  bool IsRunning() const { return !IsDone(); }
  /// None while it runs.
  std::optional<TaskEnd> End() const;
  /// How it ended. Asked once it is done.
  TaskEnd Result() const { return End().value_or(TaskEnd::Stopped); }

 private:
  friend class TaskGroup;
  using Outcome = std::shared_ptr<const std::optional<TaskEnd>>;
  TaskHandle(std::weak_ptr<detail::RunningTask> task, Outcome outcome)
      : task_(std::move(task)), outcome_(std::move(outcome)) {}

  std::weak_ptr<detail::RunningTask> task_;
  /// Outlives the task, so that its end can be asked later.
  Outcome outcome_;
};

/// Owns started tasks and stops them when it goes. Every component has one.
class TaskGroup {
 public:
  TaskGroup() = default;
  TaskGroup(const TaskGroup&) = delete;
  ~TaskGroup() {
    isClosed_ = true;
    StopAll();
  }

  /// Runs `task` up to its first wait. `origin` names it in the log if it throws. `onEnd` is told
  /// once how it ended, whichever way that is; a group that is going stops a new task at once.
  TaskHandle Start(Task task, std::string_view origin = "a task", OnTaskEnd onEnd = {});
  void StopAll();

  /// Resumes the tasks of all groups whose wait is over, oldest first. The runtime calls this.
  static void ResumeAll(TaskPhase phase);

 private:
  std::vector<TaskHandle> tasks_;
  bool isClosed_ = false;
};

/// A callback that a task can wait for. It shares its state, so it is safe to call after the task
/// has gone; calls after the first are ignored. A `Completion<TaskEnd>` fits a started task's
/// `onEnd`, so that a task can wait for another that a cancel may stop.
///
///     Completion<bool> unlocked;
///     ShowLock(unlocked);
///     if (co_await unlocked) ...
template <class... Values>
class Completion {
 public:
  void operator()(Values... values) const {
    if (!*state_) state_->emplace(std::move(values)...);
  }
  bool IsDone() const { return state_->has_value(); }
  /// Nothing, the one value, or a tuple of them. Asked once it is done.
  // NOLINTBEGIN(bugprone-unchecked-optional-access)
  auto Result() const {
    if constexpr (sizeof...(Values) == 1) {
      return std::get<0>(state_->value());
    } else if constexpr (sizeof...(Values) > 1) {
      return state_->value();
    }
  }
  // NOLINTEND(bugprone-unchecked-optional-access)

 private:
  using State = std::optional<std::tuple<Values...>>;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tesslo
