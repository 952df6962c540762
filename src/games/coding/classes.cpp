/*
 * Lists the component classes of the coding games in one RegisterClasses call, so the engine
 * learns them together.
 */
#include "engine/core/register_classes.h"
#include "games/coding/coding_block.h"
#include "games/coding/coding_manager.h"
#include "games/coding/coding_robo.h"
#include "games/coding/coding_start_end_manager.h"
#include "games/coding/drag_robo_controller.h"
#include "games/coding/tile_map_item.h"

namespace tesslo {

void RegisterCodingClasses() {
  // UIDragRaycast stands beside Block and EmptyBlock, which derive from it.
  RegisterClasses<TileMapItem, UIDragRaycast, Block, EmptyBlock, RoboClipEvents,
                  CodingRoboController, ButtonEventHandler, CodingManager, DragRoboController,
                  CodingStartEndManager>();
}

}  // namespace tesslo
