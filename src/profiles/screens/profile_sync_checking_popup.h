/// The busy screen while the sync reads both profile lists. After a while it offers a cancel,
/// which stops the preparation.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class ProfileSyncCheckingPopup : public Component {
 public:
  static constexpr const char* sceneName = "ProfileSyncCheckingPopupScene";
  static constexpr float kSecondsBeforeCancel = 5;

  /// `onLoaded` runs once the popup is up, at once when it is up already. It stays, and runs again
  /// if the popup is shown again.
  static void Show(Action onLoaded);
  static void CallOnLoadedAction();
  static void Hide();
  static bool IsShowing();

  /// Stops every task of the app manager, and hides.
  void OnClickCancelButton();

  Ref<Object> cancelButton;

  TESSLO_DESCRIBE(ProfileSyncCheckingPopup, (Component), cancelButton, OnClickCancelButton)

 private:
  void OnCreate() override;
  void OnStart() override { CallOnLoadedAction(); }
};

}  // namespace tesslo
