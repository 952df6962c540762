/*
 * Keeps an event's listeners in a sigc++ signal, beside a list that knows the id and owner of each
 * so that either can remove it. Emit calls the bound methods by name first and the signal after
 * them. The listeners are created by the first Connect and held by a shared pointer, so a running
 * Emit can keep them alive.
 */
#include "engine/core/event.h"

#include <sigc++/connection.h>
#include <sigc++/signal.h>

#include <algorithm>
#include <list>

#include "engine/core/log.h"

namespace tesslo {

struct EventBase::Listeners {
  struct Entry {
    ListenerId id;
    const Referable* ownerAddress;
    RefBase owner;
    sigc::connection connection;

    // The plain address records that there was an owner at all, since an empty `owner` alone could
    // also mean that none was given.
    bool IsOrphan() const { return ownerAddress && !owner; }
  };

  template <class Predicate>
  void RemoveIf(Predicate predicate) {
    entries.remove_if([&](Entry& entry) {
      if (!predicate(entry)) return false;
      // Erasing the entry alone would leave its slot in the signal, still being called.
      entry.connection.disconnect();
      return true;
    });
  }

  sigc::signal<void(const void*)> signal;
  std::list<Entry> entries;
  int lastId = 0;
};

EventBase::EventBase() = default;
EventBase::EventBase(EventBase&&) noexcept = default;
EventBase& EventBase::operator=(EventBase&&) noexcept = default;
EventBase::~EventBase() = default;

ListenerId EventBase::Connect(const Referable* owner, Slot slot) {
  if (!listeners_) listeners_ = std::make_shared<Listeners>();
  // Until this sweep, the listeners of a destroyed owner stay in the list and are merely skipped.
  listeners_->RemoveIf([](const auto& entry) { return entry.IsOrphan(); });

  const RefBase ref(owner);
  const sigc::connection connection = listeners_->signal.connect(
      [owned = owner != nullptr, ref, slot = std::move(slot)](const void* arguments) {
        // The owner is checked at each call, as it may have been destroyed since, even by an
        // earlier listener of the same emission.
        if (!owned || ref) Guarded("an event listener", [&] { slot(arguments); });
      });
  const ListenerId id{++listeners_->lastId};
  listeners_->entries.push_back({id, owner, ref, connection});
  return id;
}

void EventBase::Remove(ListenerId listener) {
  if (listeners_) listeners_->RemoveIf([=](const auto& entry) { return entry.id == listener; });
}

void EventBase::Remove(const Referable* owner) {
  if (!listeners_ || !owner) return;
  listeners_->RemoveIf([=](const auto& entry) { return entry.ownerAddress == owner; });
}

void EventBase::Clear() {
  if (listeners_) listeners_->RemoveIf([](const auto&) { return true; });
}

bool EventBase::HasListeners() const {
  if (!bindings.empty()) return true;
  // Orphans do not count though they are still listed. An empty list also gives false, because
  // all_of holds for it.
  return listeners_ && !std::ranges::all_of(listeners_->entries, &Listeners::Entry::IsOrphan);
}

void EventBase::Emit(const void* arguments, const Argument& value) const {
  // Copies, because any listener may destroy this event.
  const std::shared_ptr<Listeners> listeners = listeners_;
  for (const Binding& binding : std::vector(bindings)) {
    if (!binding.target) continue;
    const bool isFixed = !std::holds_alternative<std::monostate>(binding.argument);
    Guarded(binding.method, [&] {
      binding.target.Target()->Call(binding.method, isFixed ? binding.argument : value);
    });
  }
  if (listeners) listeners->signal.emit(arguments);
}

}  // namespace tesslo
