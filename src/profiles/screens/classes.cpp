/*
 * Registers the component classes of the profile screens with the engine in one call.
 */
#include "engine/core/register_classes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/snap_list.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "profiles/screens/char_select_popup.h"
#include "profiles/screens/gender_select.h"
#include "profiles/screens/kid_popups.h"
#include "profiles/screens/kids_information.h"
#include "profiles/screens/profile_setting_manager.h"
#include "profiles/screens/profile_sync_checking_popup.h"
#include "profiles/screens/profile_sync_ui.h"
#include "profiles/screens/rename_profile_popup.h"
#include "profiles/screens/scrolling_calendar.h"
#include "shell/widgets/loop_scroll_views.h"

namespace tesslo {

// A class in this list is known to the engine by its description, so a new component of these
// screens has to be added here along with its header. The widget headers are included too because
// headers such as char_select_popup.h merely forward-declare Button, Image and Text, to which the
// described fields refer.
void RegisterProfilesScreensClasses() {
  RegisterClasses<ProfileSettingManager, CharScrollView, CharSlot, CharSelectPopup, GenderSelect,
                  ScrollingCalendar, MonthScrollingCalendar, BirthYearPopup, BirthMonthPopup,
                  CreateKidsPopup, EditKidsPopup, SelectKidsPopup, KidsInformation,
                  ProfileSettingsESL, ProfileSlot, UserProfilesInSettings, ProfileSyncCheckingPopup,
                  RenameProfilePopup, ProfileSyncUI, ProfileSyncItem, ProfileSyncItemList,
                  ProfileResultItem, ProfileSyncResultList>();
}

}  // namespace tesslo
