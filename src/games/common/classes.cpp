/*
 * Hands the component types of the shared game code to the engine's registration in one call, with
 * each type's header included above.
 */
#include "engine/core/register_classes.h"
#include "games/common/cursor.h"
#include "games/common/drag_event.h"
#include "games/common/drag_handler.h"
#include "games/common/exercise_back_button.h"
#include "games/common/tesslo_counter.h"
#include "games/common/ui_image_drag_handler.h"

namespace tesslo {

void RegisterGamesCommonClasses() {
  RegisterClasses<Cursor, DragHandler, DragEvent, ExerciseBackButton, TessloCounter,
                  UIImageDragHandler>();
}

}  // namespace tesslo
