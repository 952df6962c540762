#include "shell/key_bindings.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace tesslo {
namespace {

std::vector<const BackButtonKeyBinding*> backButtonStack;

/// A press that closes a popup uncovers the next binding within the same frame, which must not
/// answer to the same key.
bool TakeKey() {
  static int64_t takenInFrame = -1;
  return std::exchange(takenInFrame, Clock::Frame()) != Clock::Frame();
}

void Press(const Object& object) {
  if (const auto* button = object.Get<Button>()) button->onClick.Invoke();
}

}  // namespace

bool BackButtonKeyBinding::HasKeyboard(const Object& object) {
  return backButtonStack.empty() ||
         &backButtonStack.back()->Owner().OwnScene() == &object.OwnScene();
}

void BackButtonKeyBinding::OnEnable() {
  hasFired_ = false;
  backButtonStack.push_back(this);
}

void BackButtonKeyBinding::OnDisable() { std::erase(backButtonStack, this); }

void BackButtonKeyBinding::OnLateUpdate() {
  if (hasFired_ || !Input::WasKeyReleased(kBackKey)) return;
  if (backButtonStack.back() != this || !TakeKey()) return;
  hasFired_ = !repeats;
  Press(Owner());
}

void ReturnKeyBinding::OnLateUpdate() {
  if (Input::WasKeyPressed("Return") && BackButtonKeyBinding::HasKeyboard(Owner()) && TakeKey()) {
    Press(Owner());
  }
}

}  // namespace tesslo
