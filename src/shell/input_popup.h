/// A popup with one line to type in.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class InputField;

class InputPopup : public Component {
 public:
  /// A button closes the popup and then calls its callback. `clickYes` hears whether anything was
  /// typed.
  static void Show(std::function<void(bool)> clickYes, Action clickNo);
  static void Hide();

  void OnClickYesButton();
  void OnClickNoButton();

  Ref<InputField> inputText;

  TESSLO_DESCRIBE(InputPopup, (Component), inputText, OnClickYesButton, OnClickNoButton)

 private:
  void OnStart() override;
};

}  // namespace tesslo
