/// A control that is on or off, alone or as one choice of a group.
#pragma once

#include "engine/ui/selectable.h"

namespace tesslo {

class Toggle;

/// At most one of the toggles that name it is on.
class ToggleGroup : public Component {
 public:
  /// Those on inactive objects too.
  std::vector<Toggle*> Toggles() const;

  /// Whether a tap on the chosen toggle switches it off.
  bool allowSwitchOff = false;

  TESSLO_DESCRIBE(ToggleGroup, (Component), allowSwitchOff)
};

class Toggle : public Selectable, public ClickListener {
 public:
  Toggle();

  /// Raises the event if the value changes, after that of the toggle which it switches off.
  void SetOn(bool on);
  void SetOnSilently(bool on);

  /// Its first value in a scene file; in code, use the setters.
  bool isOn = false;
  /// Objects that are active only while it is on, and only while it is off.
  Ref<Object> whenOn;
  Ref<Object> whenOff;
  Ref<ToggleGroup> group;
  Event<bool> onValueChanged;

  TESSLO_DESCRIBE(Toggle, (Selectable), isOn, whenOn, whenOff, group, onValueChanged, SetOn)

 protected:
  void OnEnable() override { Show(); }
  void OnClick(const PointerEvent& event) override;

 private:
  void Set(bool on, bool notify);
  void Show();
};

}  // namespace tesslo
