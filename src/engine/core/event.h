/// Events with any number of listeners, added in code or bound in a scene file. Listeners may add,
/// remove, raise the event again or destroy it while it is being raised.
#pragma once

#include <tuple>
#include <vector>

#include "engine/core/ref.h"

namespace tesslo {

/// A call by name that a scene file attached to an event.
struct Binding {
  RefBase target;
  std::string method;
  /// When unset the method gets the event's own value.
  Argument argument;
};

enum class ListenerId : int {};

class EventBase {
 public:
  EventBase();
  EventBase(EventBase&&) noexcept;
  EventBase& operator=(EventBase&&) noexcept;
  ~EventBase();

  void Remove(ListenerId listener);
  /// Removes every listener that was added with this owner.
  void Remove(const Referable* owner);
  /// Removes the listeners added in code; the bindings stay.
  void Clear();
  bool HasListeners() const;

  /// Run before the listeners, in order.
  std::vector<Binding> bindings;

 protected:
  using Slot = std::function<void(const void* arguments)>;
  ListenerId Connect(const Referable* owner, Slot slot);
  void Emit(const void* arguments, const Argument& value) const;

 private:
  struct Listeners;
  std::shared_ptr<Listeners> listeners_;
};

template <class... Arguments>
class Event : public EventBase {
 public:
  using Listener = std::function<void(const Arguments&...)>;

  /// Listens until removed. For listeners that outlive the event or capture nothing.
  ListenerId Add(Listener listener) { return Add(nullptr, std::move(listener)); }

  /// Listens until removed or until `owner` is destroyed.
  ListenerId Add(const Referable* owner, Listener listener) {
    return Connect(owner, [listener = std::move(listener)](const void* arguments) {
      std::apply(listener, *static_cast<const Packed*>(arguments));
    });
  }

  template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
  ListenerId Add(Owner* owner, Method method) {
    return Add(owner, [owner, method](const Arguments&... values) { (owner->*method)(values...); });
  }

  /// An exception ends only the listener that threw it.
  void Invoke(const Arguments&... arguments) const {
    const Packed packed(arguments...);
    Emit(&packed, bindings.empty() ? Argument() : BoundValue(arguments...));
  }

 private:
  using Packed = std::tuple<const Arguments&...>;

  static Argument BoundValue(const Arguments&... arguments) {
    if constexpr (sizeof...(Arguments) == 1 &&
                  (std::is_constructible_v<Argument, const Arguments&> && ...)) {
      return Argument(arguments...);
    } else {
      return {};
    }
  }
};

}  // namespace tesslo
