/*
 * Registers the three boot components with the engine in one call; a new boot component has to
 * join this list.
 */
#include "engine/core/register_classes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/snap_list.h"
#include "engine/ui/text.h"
#include "shell/boot/intro_manager.h"
#include "shell/boot/loading_manager.h"
#include "shell/boot/region_selection_popup.h"

namespace tesslo {

void RegisterBootClasses() {
  RegisterClasses<IntroManager, LoadingManager, RegionSelectionPopup>();
}

}  // namespace tesslo
