/*
 * Loads the popup's scene over the current one and runs the handler of the pressed button. The
 * handlers are static, as they are set before the scene's component exists.
 */
#include "settings/wifi_message_box_popup.h"

#include "engine/core/log.h"
#include "engine/scene/scenes.h"

namespace tesslo {

void WifiMessageBoxPopup::Show(Action clickOption, Action clickClose) {
  onClickOption = std::move(clickOption);
  onClickClose = std::move(clickClose);
  Scenes::Load(kSceneName, LoadMode::Additive);
}

void WifiMessageBoxPopup::Hide() {
  if (Scenes::IsLoaded(kSceneName)) Scenes::Unload(kSceneName);
}

void WifiMessageBoxPopup::OnClickOptionButton() {
  Log::Info("OnClickOptionButton");
  Owner().SetActive(false);
  Hide();
  // Emptied before it runs, so a handler may call Show again.
  CallIfSet(std::exchange(onClickOption, {}));
}

void WifiMessageBoxPopup::OnClickCloseButton() {
  Log::Info("OnClickCloseButton");
  Owner().SetActive(false);
  Hide();
  CallIfSet(std::exchange(onClickClose, {}));
}

}  // namespace tesslo
