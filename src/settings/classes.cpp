#include "engine/core/register_classes.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "settings/options_clear_contents.h"
#include "settings/privacy_policy_popup.h"
#include "settings/setting_options.h"
#include "settings/setting_popup.h"
#include "settings/settings_wifi_manager.h"
#include "settings/terms_pages.h"
#include "settings/wifi_message_box_popup.h"

namespace tesslo {

void RegisterSettingsClasses() {
  RegisterClasses<PrivacyPolicyPopup, WifiMessageBoxPopup, SettingPopup, AccountInfoInSettings,
                  SupportLink, SettingManager, Options_Language, Setting_Options,
                  Options_DownloadItem, Options_ClearContents, TermsOfServiceSettings,
                  UIPrivacypolicyCreater, RenewalTermsOfServiceText, OpenLicenseInfo,
                  OpenSourceLicensesManager, OpenSourceInfoManager, AboutPage, WifiListItem,
                  Settings_WifiManager>();
}

}  // namespace tesslo
