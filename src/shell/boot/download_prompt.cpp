// The app manager's question before a download: how many megabytes the missing bundles take.
#include <cmath>

#include "content/bundles/assetbundle_manager.h"
#include "service/web_request_manager.h"
#include "settings/wifi_message_box_popup.h"
#include "shell/app_manager.h"
#include "shell/global_state_data.h"
#include "shell/kid_lock_popup.h"
#include "shell/loading_popup.h"
#include "shell/message_box_popup.h"
#include "shell/util/common_extension.h"

namespace tesslo {

// With the default rounding mode, 2.5 megabytes gives 2, 3.5 gives 4 and 0.2 rounds to 0, which
// the lower bound lifts to 1.
int DownloadPromptMegabytes(int64_t bytes) {
  // To the nearest whole number, a half to the even one, and never less than one.
  return std::max(1, static_cast<int>(std::nearbyint(BytesToMegabytes(bytes))));
}

// Passes onOK true when something is to be fetched and false when each bundle is already loaded or
// cached. In the second case, or with the question switched off, onOK runs before this returns, so
// a caller that waits on a value set by onOK must clear it before the call.
void CommonAppManager::CheckAssetBundleSizeMessageBox(const std::vector<std::string>& bundleNames,
                                                      std::function<void(bool)> onOK,
                                                      Action onCancel) {
  std::vector<std::string> missing;
  for (const std::string& name : bundleNames) {
    if (!AssetbundleManager::IsLoadedBundle(name) && !AssetbundleManager::IsCached(name)) {
      missing.push_back(name);
    }
  }
  if (missing.empty()) return CallIfSet(onOK, false);
  if (!useAssetBundleSizeMessage) return CallIfSet(onOK, true);
  StartTask(AskAboutTheSize(std::move(missing), std::move(onOK), std::move(onCancel)));
}

// The arguments are taken by value because the coroutine outlives the call that starts it: its
// frame has to keep them across the waits.
Task CommonAppManager::AskAboutTheSize(std::vector<std::string> missing,
                                       std::function<void(bool)> onOK, Action onCancel) {
  co_await LoadingPopup::Show();
  const Completion<int64_t> sized;
  AssetbundleManager::CheckAllAssetbundleSize(missing, sized);
  const int64_t bytes = co_await sized;
  LoadingPopup::Hide();
  const std::string question =
      ToLocalizedText("POP_UP_DOWNLOAD_CONTENT", DownloadPromptMegabytes(bytes));
  if (co_await MessageBoxPopup::Ask(question)) {
    CallIfSet(onOK, true);
  } else {
    CallIfSet(onCancel);
  }
}

}  // namespace tesslo

namespace tesslo {

// Each path runs onFinish or hands it to a box, so onFinish means that the question is settled and
// not that a download is allowed. Only the result tells that, and after false onFinish may still
// come later.
bool CommonAppManager::CanDownload(const std::string& bundleName, Action onFinish) {
  if (!AssetbundleManager::useAssetbundle || AssetbundleManager::IsCached(bundleName)) {
    CallIfSet(onFinish);
    return true;
  }
  if (!WebRequestManager::IsNetwork()) {
    MessageBoxPopup::ShowMessageBox(ToLocalizedText(kDnsFailure), std::move(onFinish));
    return false;
  }
  // With usingCellular set, a connection that is not Wi-Fi passes without a box.
  if (!CommonGlobalStateData::usingCellular && !WebRequestManager::IsWifiNetwork()) {
    // The options page is a parent's, so the lock comes first; the caller goes on either way.
    WifiMessageBoxPopup::Show(
        Bind(this,
             [this, onFinish] {
               KidLockPopup::ShowKidsLockPopup(Bind(this, [this, onFinish](bool unlocked) {
                 if (unlocked) {
                   PushScene(SceneLevel::Settings);
                   NextSceneChange(SceneLevel::Settings_Options);
                 }
                 CallIfSet(onFinish);
               }));
             }),
        onFinish);
    return false;
  }
  CallIfSet(onFinish);
  return true;
}

}  // namespace tesslo
