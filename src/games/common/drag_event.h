/// Tells a quick sideways swipe anywhere on the screen: a finger that moved left calls the right
/// event, as a page follows it, and one that moved right the left event.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class DragEvent : public Component {
 public:
  void SetOnLeftEvent(Action action) { onLeftEvent = std::move(action); }
  void SetOnRightEvent(Action action) { onRightEvent = std::move(action); }
  bool IsLock() const { return isLock; }
  void SetIsLock(bool locked) { isLock = locked; }

  /// Pixels that a swipe must go beyond.
  float distance = 10;
  /// Seconds of real time that a swipe may take at most.
  float dragTime = 1;
  Action onLeftEvent;
  Action onRightEvent;
  /// While set, and while a popup is open, swipes are ignored.
  bool isLock = false;
  /// The pointer's x at the press.
  float beginPos = 0;
  /// Real seconds since start-up at the press.
  double beginDragTime = 0;

  TESSLO_DESCRIBE(DragEvent, (Component), distance, dragTime, isLock, SetIsLock)

 private:
  void OnUpdate() override;
};

}  // namespace tesslo
