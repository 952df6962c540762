/*
 * Switches toggles on and off and, when one goes on, switches off the others of its group. A group
 * holds no members of its own but picks them from one list of all toggles, which each constructor
 * clears of dead entries and extends.
 */
#include "engine/ui/toggle.h"

namespace tesslo {
namespace {

std::vector<Ref<Toggle>> toggles;

}  // namespace

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> members;
  for (const Ref<Toggle>& toggle : toggles) {
    if (toggle && toggle->group == this) members.push_back(toggle);
  }
  return members;
}

Toggle::Toggle() {
  std::erase_if(toggles, [](const Ref<Toggle>& toggle) { return !toggle; });
  toggles.emplace_back(this);
}

void Toggle::SetOn(bool on) { Set(on, true); }
void Toggle::SetOnSilently(bool on) { Set(on, false); }

void Toggle::OnClick(const PointerEvent&) {
  const bool mustStayOn = isOn && group && !group->allowSwitchOff;
  if (IsInteractable() && !mustStayOn) SetOn(!isOn);
}

void Toggle::Set(bool on, bool notify) {
  // Storing first ends the recursion: the others re-enter with false, which looks at no group.
  if (std::exchange(isOn, on) == on) return;
  Show();
  if (on && group) {
    for (Toggle* other : group->Toggles()) {
      if (other != this) other->Set(false, notify);
    }
  }
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::Show() {
  if (whenOn) whenOn->SetActive(isOn);
  if (whenOff) whenOff->SetActive(!isOn);
}

}  // namespace tesslo
