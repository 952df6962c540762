/// A control that shows one of its options and opens a list of them all.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace tesslo {

class Dropdown : public Selectable, public ClickListener {
 public:
  /// Kept within the options. Raises the event if the value changes.
  void SetValue(int index);
  void SetValueSilently(int index);
  void Open();
  void Close();
  bool IsOpen() const { return openList_ != nullptr; }

  std::vector<std::string> options;
  /// Its first value in a scene file; in code, use the setters.
  int value = 0;
  Ref<Text> caption;
  /// An inactive object, copied when it opens. Its one Toggle, with a Text below it, is the row
  /// that is repeated for each option.
  Ref<Object> list;
  Event<int> onValueChanged;

  TESSLO_DESCRIBE(Dropdown, (Selectable), options, value, caption, list, onValueChanged, SetValue)

 private:
  void OnClick(const PointerEvent& event) override;
  void OnLateUpdate() override;
  void OnDisable() override;

  void AddRows(Object& model);

  Ref<Object> openList_;
  Ref<Object> blocker_;
};

}  // namespace tesslo
