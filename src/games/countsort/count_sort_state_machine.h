/// The fruit stall's event hub. There is no stored state: an event is raised, and every object
/// that listens reacts at once, on the caller's stack, in the order in which they began to listen.
#pragma once

#include "engine/core/describe.h"
#include "engine/core/event.h"

namespace tesslo::StemCountSort {

enum class CountState {
  /// A cart was filled.
  NextCart = 0,
  /// A right fruit went into a cart that wants more.
  NextFruit = 1,
  /// The camera has reached the till.
  POS = 2,
  POS_FRUIT_SCANNED = 3,
  /// A fruit left the belt.
  POS_FRUIT_REACHED_DESTINATION = 4,
  /// Every fruit has left the belt.
  END = 5,
  /// A wrong fruit was tapped.
  Failed = 6,
};
TESSLO_DESCRIBE_ENUM(CountState, NextCart, NextFruit, POS, POS_FRUIT_SCANNED,
                     POS_FRUIT_REACHED_DESTINATION, END, Failed)

class CountSortStateMachine {
 public:
  /// Listeners come and go with their objects' enabling.
  static inline Event<CountState> OnStateChange;

  static void ChangeState(CountState state) { OnStateChange.Invoke(state); }
};

}  // namespace tesslo::StemCountSort
