#include "engine/core/register_classes.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "profiles/screens/profile_setting_manager.h"

namespace tesslo {

void RegisterProfilesScreensClasses() { RegisterClasses<ProfileSettingManager>(); }

}  // namespace tesslo
