/// Says that a download needs wifi while mobile data is not allowed, and offers the options page
/// where that is changed.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class WifiMessageBoxPopup : public Component {
 public:
  static constexpr const char* kSceneName = "WifiMessagePopupScene";

  static void Show(Action clickOption, Action clickClose);
  static void Hide();

  void OnClickOptionButton();
  void OnClickCloseButton();

  TESSLO_DESCRIBE(WifiMessageBoxPopup, (Component), OnClickOptionButton, OnClickCloseButton)

 private:
  static inline Action onClickOption;
  static inline Action onClickClose;
};

}  // namespace tesslo
