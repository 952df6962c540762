/*
 * Notes the pointer's x and the real time at a press, and compares both at the release to call at
 * most one event.
 */
#include "games/common/drag_event.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "shell/global_state_data.h"

namespace tesslo {

void DragEvent::OnUpdate() {
  if (isLock || CommonGlobalStateData::IsPopupScene()) return;
  const float x = Input::PointerPosition().x;
  if (Input::WasPressed()) {
    beginPos = x;
    beginDragTime = Clock::RealTime();
  }
  if (!Input::WasReleased()) return;
  if (Clock::RealTime() - beginDragTime > dragTime) return;
  // With distance 10, a press at 300 released at 285 calls the right event; a move of exactly 10
  // calls neither.
  if (beginPos - x > distance) {
    if (onRightEvent) onRightEvent();
  } else if (x - beginPos > distance) {
    if (onLeftEvent) onLeftEvent();
  }
}

}  // namespace tesslo
