/// A piece of behaviour on an object. The engine calls its handlers; an exception ends only the
/// handler or task that threw it.
#pragma once

#include "engine/core/describe.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/scene/object.h"

namespace tesslo {

class Component : public Referable {
 public:
  Component() = default;
  Component(const Component&) = delete;

  Object& Owner() const { return *owner_; }

  bool IsEnabled() const { return isEnabled_; }
  void SetEnabled(bool enabled);
  /// Between OnEnable and OnDisable: enabled, on an object that is active in the tree.
  bool IsActive() const { return isActive_; }

  /// Removes the component at once. Its memory lasts to the end of the frame.
  void Destroy();

  /// Runs `task` up to its first wait. It ends when this component is destroyed or its object is
  /// deactivated; disabling the component does not end it. `onEnd` hears once how it ended; a task
  /// that cannot start here, on a component that is going or inactive, is stopped at once.
  TaskHandle StartTask(Task task, OnTaskEnd onEnd = {});
  /// The same for a coroutine lambda, which is kept alive with its captures.
  template <std::invocable Body>
  TaskHandle StartTask(Body body, OnTaskEnd onEnd = {}) {
    return StartTask(Hold(std::move(body)), std::move(onEnd));
  }
  void StopAllTasks() { tasks_.StopAll(); }

  TESSLO_DESCRIBE(Component, (), SetEnabled)

 protected:
  /// Before any creation handler of the objects that become active together, for what those rely
  /// on. It must not create or destroy anything.
  virtual void OnPrepare() {}
  /// Once, when the object is first active, whether or not the component is enabled. The whole
  /// tree exists by then and its fields are set. Constructors only set initial values.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before the first active frame, in creation order.
  virtual void OnStart() {}
  /// A class that does not override these is called once and then left out of those phases, so
  /// an override never calls them.
  virtual void OnUpdate() { handlesFrames_ &= ~kHandlesUpdate; }
  virtual void OnLateUpdate() { handlesFrames_ &= ~kHandlesLateUpdate; }
  virtual void OnDisable() {}
  /// Only after OnCreate. The rest of the dying tree can still be reached.
  virtual void OnDestroy() {}

  /// The app loses or regains the focus, or is about to end.
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnQuit() {}

 private:
  friend class Lifecycle;
  friend class Object;
  friend class TreeBuilder;

  template <class Body>
  static Task Hold(Body body) {
    co_await body();
  }

  void Run(void (Component::*handler)());
  std::string_view ClassName() const;
  void CreateIfDue();
  /// Runs the handlers that bring the component in line with its switches.
  void Settle();
  void End();

  static constexpr uint8_t kHandlesUpdate = 1;
  static constexpr uint8_t kHandlesLateUpdate = 2;

  Object* owner_ = nullptr;
  TaskGroup tasks_;
  uint8_t handlesFrames_ = kHandlesUpdate | kHandlesLateUpdate;
  bool isEnabled_ = true;
  bool isCreated_ = false;
  bool isActive_ = false;
  bool isStarted_ = false;
  bool isEnding_ = false;
};

}  // namespace tesslo
