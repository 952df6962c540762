/// Weak handles. Whatever can be destroyed while others still point at it derives from Referable
/// and is held through a Ref.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>

namespace tesslo {

class Referable;

/// What every Ref is made of, whatever it points at.
class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Referable* target);

  Referable* Target() const { return cell_ ? *cell_ : nullptr; }
  explicit operator bool() const { return Target() != nullptr; }
  bool operator==(const RefBase& other) const { return Target() == other.Target(); }

 protected:
  [[noreturn]] static void ThrowNone();

 private:
  std::shared_ptr<Referable*> cell_;
};

/// The one value that a call by name can carry.
using Argument = std::variant<std::monostate, bool, int64_t, double, std::string, RefBase>;

class Referable {
 public:
  Referable() = default;
  /// A copy is another object: handles to the original do not follow.
  Referable(const Referable&) {}
  // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): nothing is copied.
  Referable& operator=(const Referable&) { return *this; }
  virtual ~Referable() { CutRefs(); }

  /// Calls a described method of a registered class. False when there is none of that name.
  bool Call(std::string_view method, const Argument& argument = {});
  /// Asked of a shared value once a file has set its fields. Throws when they contradict each
  /// other, which stops the content build at that line, or else fails the load.
  virtual void Check() const {}

 protected:
  /// From here on every Ref to this object reads as none, also those made later.
  void CutRefs() { *cell_ = nullptr; }

 private:
  friend class RefBase;
  std::shared_ptr<Referable*> cell_ = std::make_shared<Referable*>(this);
};

inline RefBase::RefBase(const Referable* target) : cell_(target ? target->cell_ : nullptr) {}

/// Reads as none once its target is destroyed. Going through a none Ref throws, which ends the
/// running handler or task and is logged. T may also be an interface of a Referable.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : RefBase(dynamic_cast<const Referable*>(target)) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
  Ref(const Ref<U>& other) : RefBase(other) {}

  T* Get() const {
    if constexpr (requires { static_cast<T*>(Target()); }) {
      return static_cast<T*>(Target());
    } else {
      return dynamic_cast<T*>(Target());
    }
  }
  T* operator->() const {
    if (!Target()) ThrowNone();
    return Get();
  }
  T& operator*() const { return *operator->(); }
  operator T*() const { return Get(); }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return Target() == other.Target();
  }
  bool operator==(std::nullptr_t) const { return !Target(); }
  template <class U>
  bool operator==(U* other) const {
    return Get() == other;
  }
};

using Action = std::function<void()>;

/// A callback that does nothing once `owner` is gone. It takes a lambda or a method of the owner:
/// `Bind(this, &Game::Finish)`.
template <class Owner, class Function>
auto Bind(Owner* owner, Function function) {
  return [ref = Ref<Owner>(owner), function = std::move(function)](auto&&... arguments) {
    if (!ref) return;
    if constexpr (std::is_member_function_pointer_v<Function>) {
      std::invoke(function, *ref, std::forward<decltype(arguments)>(arguments)...);
    } else {
      function(std::forward<decltype(arguments)>(arguments)...);
    }
  };
}

/// Calls a copy of `callback`, if set, so that it may replace or clear itself.
template <class Signature, class... Arguments>
// NOLINTNEXTLINE(performance-unnecessary-value-param): the copy is the point.
void CallIfSet(std::function<Signature> callback, Arguments&&... arguments) {
  if (callback) callback(std::forward<Arguments>(arguments)...);
}

}  // namespace tesslo
