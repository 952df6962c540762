/*
 * Registers ProfileManager, the one class listed here, with the engine.
 */
#include "engine/core/register_classes.h"
#include "profiles/profile_manager.h"

namespace tesslo {

void RegisterProfilesClasses() { RegisterClasses<ProfileManager>(); }

}  // namespace tesslo
