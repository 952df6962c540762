/// The options page: language, mobile data, clearing downloads, and the rows that the settings
/// file shows (pen, video quality, wifi, kids mode, profile sync). It also keeps the stored list of
/// downloaded bundles and the list of content that may be cleared.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "settings/options_clear_contents.h"
#include "shell/localized_text_manager.h"

namespace tesslo {

/// The lock marks of the language buttons: a shown mark keeps its language from being chosen.
class Options_Language : public Component {
 public:
  void LockAllLanguage();
  void UnlockLanguages(const std::vector<SystemLanguage>& languages);

  TESSLO_DESCRIBE(Options_Language, (Component))
};

class Setting_Options : public Component {
 public:
  static constexpr float minimumWindowSize = 82;

  /// Asked to connect or disconnect the pen; answers whether the pen is on.
  static inline std::function<void(bool, std::function<void(bool)>)> ConnectStartBluetoothPen;
  static inline Action OnClearContents;
  /// Fills the list of content that may be cleared one by one.
  static inline std::function<void(std::vector<Options_ClearContents::ItemInfo>&)>
      OnUpdateClearContents;
  static inline std::optional<std::vector<Options_ClearContents::ItemInfo>> clearContents;

  static void RegisterClearAction(Action openClearWindow) {
    OnClearContents = std::move(openClearWindow);
  }
  static void SetClearContents(const std::vector<Options_ClearContents::ItemInfo>& items);
  static void RemoveContentByBundleName(const std::string& bundleName);
  static bool HasContentDownloaded();

  /// The stored list; none when nothing was ever stored.
  static std::optional<std::vector<std::string>> DownloadedBundleNames();
  static void SetDownloadedBundleNames(const std::vector<std::string>& names);
  static void AddDownloadedBundle(const std::string& name);
  static bool IsContainBundleName(const std::string& name);
  static void RemoveDownloadBundle(const std::string& name,
                                   const std::vector<std::string>* names = nullptr);

  void ClickLanguageButton(const Ref<Object>& languageObject);
  void ChangeCellularState();
  void ChangeBluetoothPenState();
  void ChangeWifiState();
  void OnClickWifi();
  void OpenClearContentWindow();
  void OpenKidsModeWindow();
  void OpenProfileSyncWindow();
  void GoBackScene();
  void ChangeDefinitionState(Toggle* toggle);
  void WaitForSeconds(float seconds, Action onComplete);
  /// The clear window behind the loading popup, for callers that come from a download.
  Task OpenClearPanel();

  Ref<Object> optionParent;
  Ref<Object> clearPanel;
  std::vector<SystemLanguage> usingLanguageTypes;
  Ref<Options_Language> languageOption;
  Ref<Object> wifi_disconnected;
  Ref<Object> wifi_connected;
  Ref<Toggle> wifi_toggle;

  TESSLO_DESCRIBE(Setting_Options, (Component), optionParent, clearPanel, usingLanguageTypes,
                  languageOption, wifi_disconnected, wifi_connected, wifi_toggle,
                  ClickLanguageButton, ChangeCellularState, ChangeBluetoothPenState,
                  ChangeWifiState, OnClickWifi, OpenClearContentWindow, OpenKidsModeWindow,
                  OpenProfileSyncWindow, GoBackScene)

 private:
  void OnCreate() override;
  void HideOptionByCase();
  void SetOptionsWindowSize();
  void SetWifiState();
  void SetDefinitionState();
  void SetContentsCached();
  void ClearDownloadContents();
  void SaveCellular(bool wanted);
  Object* Row(std::string_view name) const;
  Task SwitchWifi(bool wanted);

  std::vector<Button*> langButtons;
  Toggle* celluarToggle = nullptr;
  Toggle* penToggle = nullptr;
  Toggle* toggle_hd = nullptr;
  Toggle* toggle_fhd = nullptr;
  bool initialized = false;
  bool nextPenState = false;
  bool wifi_change = true;
};

}  // namespace tesslo
