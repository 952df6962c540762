/*
 * The callbacks of the latest Show wait in file-level state, since the popup's component is there
 * only once its scene has loaded; either button closes the scene first and calls its callback
 * after.
 */
#include "shell/input_popup.h"

#include "engine/ui/input_field.h"
#include "shell/debug.h"
#include "shell/popup_scene.h"

namespace tesslo {
namespace {

PopupScene scene("InputPopupScene");
std::function<void(bool)> onClickYes;
Action onClickNo;

}  // namespace

void InputPopup::Show(std::function<void(bool)> clickYes, Action clickNo) {
  onClickYes = std::move(clickYes);
  onClickNo = std::move(clickNo);
  scene.Open();
}

void InputPopup::Hide() { scene.Close(); }

void InputPopup::OnStart() { inputText->Select(); }

void InputPopup::OnClickYesButton() {
  Debug::Log("OnClickYesButton");
  Hide();
  // Hide leaves the scene in place until just before the next frame, so the typed text can still
  // be read.
  CallIfSet(onClickYes, !inputText->text.empty());
}

void InputPopup::OnClickNoButton() {
  Debug::Log("OnClickNoButton");
  Hide();
  CallIfSet(onClickNo);
}

}  // namespace tesslo
