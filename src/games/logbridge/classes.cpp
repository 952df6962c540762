/*
 * Registers the log bridge's component types with the engine; the manager's header must keep
 * bringing in every type listed here.
 */
#include "engine/core/register_classes.h"
#include "games/logbridge/addition_game_manager.h"

namespace tesslo {

void RegisterLogBridgeClasses() {
  using namespace TessloExerciseLogBridge;
  RegisterClasses<AdditionBridge, AdditionLogBridge, AdditionInstanceCreator, AdditionLogGroup,
                  AdditionCharacter, AdditionCountingPanel, AdditionTutorial,
                  AdditionGameManager>();
}

}  // namespace tesslo
