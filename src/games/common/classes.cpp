#include "engine/core/register_classes.h"
<<<<<<< HEAD
#include "games/common/exercise_back_button.h"
=======
#include "games/common/cursor.h"
#include "games/common/drag_event.h"
#include "games/common/drag_handler.h"
>>>>>>> issue-8h
#include "games/common/tesslo_counter.h"
#include "games/common/ui_image_drag_handler.h"

namespace tesslo {

<<<<<<< HEAD
void RegisterGamesCommonClasses() { RegisterClasses<ExerciseBackButton, TessloCounter>(); }
=======
void RegisterGamesCommonClasses() {
  RegisterClasses<TessloCounter>();
  RegisterClasses<Cursor, DragHandler, DragEvent, UIImageDragHandler>();
}
>>>>>>> issue-8h

}  // namespace tesslo
