/*
 * Registers the tracing game's eight classes with the engine in one call, its game manager among
 * them.
 */
#include "engine/core/register_classes.h"
#include "games/trace/trace_game_manager.h"

namespace tesslo {

void RegisterTraceClasses() {
  RegisterClasses<TracePointObject, TracePointManager, TraceLoadPointManager, TraceArrow,
                  TraceWordManager, TracePhonicsCard, TraceDoneButton, TraceGameManager>();
}

}  // namespace tesslo
