/*
 * Makes the classes of the books known to the engine in a single call, grouped into pages with
 * narration, sound, animations, and the book with its loaders and page turning.
 */
#include "books/book.h"
#include "books/book_animator_curl.h"
#include "books/book_loader.h"
#include "books/book_page.h"
#include "books/book_page_text.h"
#include "books/book_page_turn_region.h"
#include "books/book_sound_manager.h"
#include "books/narrator.h"
#include "books/page_animations.h"
#include "engine/core/register_classes.h"

namespace tesslo {

// WordHighlightEvent is described too but not listed, being a plain struct held inside
// BookPageText.
void RegisterBooksClasses() {
  RegisterClasses<BookPage, BookPageImage, BookPageText, BookTextEffects, Narrator>();
  RegisterClasses<BookSoundManager, BookSoundFade>();
  RegisterClasses<AnimationPosition, AnimationRotation, AnimationScale, AnimationColor,
                  AnimationEnabler, AnimationGroup, AnimationSequence, AnimationRandomPlay>();
  RegisterClasses<AnimationParticles, AnimationSound, AnimationAnimator, AnimationTimer,
                  AnimationRotateOnClick, ButtonDisabler>();
  RegisterClasses<Book, BookAnimatorCurl, BookLastPage, BookLoader, BookAssetLoader>();
  RegisterClasses<BookPageTurnRegion, BookPageRaycaster, BookInputModule>();
}

}  // namespace tesslo
