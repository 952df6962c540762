/// Asks the parent for a new name for a profile whose name a profile settled in this sync has.
/// A name must be filled, of letters and digits only, and not the name of a profile on the device.
#pragma once

#include "engine/scene/component.h"
#include "profiles/sync/sync_profile.h"

namespace tesslo {

class Button;
class InputField;
class Text;

/// The text key that judges a typed name; only "CHECK_AVAILABLE_PROFILE" lets it through.
std::string_view RenameResultKey(std::string_view name, const std::vector<std::string>& taken);

class RenameProfilePopup : public Component {
 public:
  static constexpr const char* sceneName = "ProfileRenamePopupScene";
  static constexpr int inputCharLimit = 20;

  static void Show(std::string prevName, std::function<void(std::string)> onClickOk,
                   Action onClickClose);
  /// For a step of the sync, which works behind the loading popup: ends with the loading popup
  /// back up, and `onComplete` hears the new name, or the empty text after a cancel.
  static Task Show(DataSync::SyncProfile profile, std::function<void(std::string)> onComplete);
  static void Hide();

  void OnClickOkButton();
  void OnClickCancelButton();
  void OnInputFieldValueChanged(const std::string& value);

  Ref<Text> prevNameText;
  Ref<InputField> inputField;
  Ref<Text> inputLengthText;
  Ref<Text> resultText;
  Ref<Button> okButton;
  Ref<Button> cancelButton;

  TESSLO_DESCRIBE(RenameProfilePopup, (Component), prevNameText, inputField, inputLengthText,
                  resultText, okButton, cancelButton, OnClickOkButton, OnClickCancelButton)

 private:
  void OnCreate() override;
};

}  // namespace tesslo
