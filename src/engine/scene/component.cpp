/*
 * Takes a component through creation, enabling, disabling and destruction, calling its handlers
 * through Run, which logs an exception instead of passing it on. Settle compares the state that
 * the switches call for with the present one and calls a handler only on a change; SetEnabled and
 * End set a switch and then rely on it.
 */
#include "engine/scene/component.h"

#include "engine/core/classes.h"
#include "engine/core/log.h"
#include "engine/scene/lifecycle.h"

namespace tesslo {

void Component::SetEnabled(bool enabled) {
  // Before it joins an object a component only keeps the value; it is created once it joins.
  if (!owner_) {
    isEnabled_ = enabled;
    return;
  }
  if (enabled != isEnabled_) owner_->ComponentsChanged();
  isEnabled_ = enabled;
  if (isCreated_) Settle();
}

void Component::Destroy() {
  if (isEnding_) return;
  End();
  CutRefs();
  auto& siblings = owner_->components_;
  // Searched for only after End, whose handlers may have changed the list.
  const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Component>::get);
  // Ownership moves out before the erase, which would otherwise delete the component inside its
  // own method.
  Lifecycle::FreeLater(std::move(*self));
  siblings.erase(self);
  owner_->ComponentsChanged();
}

TaskHandle Component::StartTask(Task task, OnTaskEnd onEnd) {
  const bool canStart = !isEnding_ && owner_->IsActiveInTree();
  if (!canStart && !isEnding_) {
    Log::Error("{} cannot start a task: {} is inactive", ClassName(), owner_->Path());
  }
  if (!canStart) {
    if (onEnd) Guarded(ClassName(), [&] { onEnd(TaskEnd::Stopped); });
    return {};
  }
  return tasks_.Start(std::move(task), ClassName(), std::move(onEnd));
}

void Component::Run(void (Component::*handler)()) {
  try {
    (this->*handler)();
  } catch (const std::exception& error) {
    const std::string origin = fmt::format("{} on {}", ClassName(), owner_->Path());
    Log::Write(LogLevel::Exception, error.what(), origin);
  }
}

std::string_view Component::ClassName() const {
  const ClassInfo* info = Classes::Of(*this);
  return info ? info->name : typeid(*this).name();
}

void Component::CreateIfDue() {
  if (isCreated_ || isEnding_ || !owner_->IsActiveInTree()) return;
  // Set before OnCreate runs, so that a handler that leads back here does not create it twice.
  isCreated_ = true;
  Lifecycle::Enrol(*this);
  Run(&Component::OnCreate);
}

void Component::Settle() {
  CreateIfDue();
  const bool active = isCreated_ && isEnabled_ && !isEnding_ && owner_->IsActiveInTree();
  if (!owner_->IsActiveInTree()) tasks_.StopAll();
  if (std::exchange(isActive_, active) == active) return;
  Run(active ? &Component::OnEnable : &Component::OnDisable);
}

void Component::End() {
  if (std::exchange(isEnding_, true)) return;
  tasks_.StopAll();
  // With isEnding_ set, this can no longer create the component and finds it inactive, so
  // OnDisable, if due, comes before OnDestroy.
  Settle();
  if (isCreated_) Run(&Component::OnDestroy);
}

}  // namespace tesslo
