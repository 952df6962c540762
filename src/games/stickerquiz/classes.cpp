/*
 * Registers the sticker quiz's four component classes with the engine in one call, under the
 * game's own function.
 */
#include "engine/core/register_classes.h"
#include "games/stickerquiz/sticker_quiz_game_manager.h"
#include "games/stickerquiz/sticker_quiz_objects.h"

namespace tesslo {

void RegisterStickerQuizClasses() {
  RegisterClasses<StickerQuizGameManager, StickerQuiz2DObject, StickerQuizKeyword,
                  StickerQuizCamera>();
}

}  // namespace tesslo
