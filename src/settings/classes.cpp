#include "engine/core/register_classes.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "settings/privacy_policy_popup.h"
#include "settings/wifi_message_box_popup.h"

namespace tesslo {

void RegisterSettingsClasses() { RegisterClasses<PrivacyPolicyPopup, WifiMessageBoxPopup>(); }

}  // namespace tesslo
