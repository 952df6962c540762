#include "engine/core/register_classes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "profiles/screens/profile_setting_manager.h"
#include "profiles/screens/profile_sync_checking_popup.h"
#include "profiles/screens/profile_sync_ui.h"
#include "profiles/screens/rename_profile_popup.h"

namespace tesslo {

void RegisterProfilesScreensClasses() {
  RegisterClasses<ProfileSettingManager, ProfileSyncCheckingPopup, RenameProfilePopup,
                  ProfileSyncUI, ProfileSyncItem, ProfileSyncItemList, ProfileResultItem,
                  ProfileSyncResultList>();
}

}  // namespace tesslo
