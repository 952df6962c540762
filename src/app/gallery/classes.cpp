#include "app/gallery/popups_page.h"
#include "engine/core/register_classes.h"
#include "engine/ui/text.h"

namespace tesslo {

void RegisterGalleryClasses() { RegisterClasses<PopupsPage>(); }

}  // namespace tesslo
