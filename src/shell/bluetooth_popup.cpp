/*
 * Opens and closes the popup's scene and keeps the caller's two handlers until the next Show
 * replaces them.
 */
#include "shell/bluetooth_popup.h"

#include "shell/debug.h"
#include "shell/popup_scene.h"

namespace tesslo {
namespace {

PopupScene scene("BluetoothPopup");
Action whenShown;
Action whenDeclined;

}  // namespace

void BluetoothPopup::Show(Action onLoad, Action onClickNo) {
  whenShown = std::move(onLoad);
  whenDeclined = std::move(onClickNo);
  scene.Open();
}

// Closing this way does not run the decline handler; the button does that itself.
void BluetoothPopup::Hide() { scene.Close(); }

void BluetoothPopup::OnStart() { CallIfSet(whenShown); }

void BluetoothPopup::OnClickNoButton() {
  Debug::Log("OnClickNoButton");
  Hide();
  CallIfSet(whenDeclined);
}

}  // namespace tesslo
