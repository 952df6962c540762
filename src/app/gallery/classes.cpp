/*
 * Registers the component classes of the gallery, so that scene files can name them. Some page
 * headers only forward-declare the types their fields refer to, such as Text, AudioSource and
 * Sprite, and the engine and learning headers included here supply the full types.
 */
#include "app/gallery/animals_page.h"
#include "app/gallery/bundles_page.h"
#include "app/gallery/figures_page.h"
#include "app/gallery/kid_pickers_page.h"
#include "app/gallery/learning_popups_page.h"
#include "app/gallery/pages_page.h"
#include "app/gallery/play_page.h"
#include "app/gallery/popups_page.h"
#include "app/gallery/subtitles_page.h"
#include "app/gallery/widgets_pages.h"
#include "engine/audio/audio_source.h"
#include "engine/core/register_classes.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "learning/learning_popups.h"

namespace tesslo {

// TESSLO_MODULE(Gallery) builds this name, so renaming the function breaks the link. A new page
// class must be added to one of these lists.
void RegisterGalleryClasses() {
  RegisterClasses<PopupsPage, BundlesPage>();
  RegisterClasses<LearningPopupsPage>();
  RegisterClasses<GalleryCell, ScrollersPage, GalleryStage, EffectsPage, HelpersPage>();
  RegisterClasses<GalleryDraggable, GalleryTriggerWatch>();
  RegisterClasses<PlayPage, FiguresPage, PagesPage>();
  RegisterClasses<SubtitlesPage>();
  RegisterClasses<AnimalsPage>();
  RegisterClasses<KidPickersPage>();
}

}  // namespace tesslo
