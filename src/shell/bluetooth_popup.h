/// Shown while the pen is being connected, with a button to give up.
#pragma once

#include "engine/scene/component.h"

namespace tesslo {

class BluetoothPopup : public Component {
 public:
  static void Show(Action onLoad, Action onClickNo);
  static void Hide();

  void OnClickNoButton();

  TESSLO_DESCRIBE(BluetoothPopup, (Component), OnClickNoButton)

 private:
  void OnStart() override;
};

}  // namespace tesslo
