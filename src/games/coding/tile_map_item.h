/// One piece of a coding board: the cell it stands for, its optional overlay (an item, a hurdle,
/// the glow of START and END), and the little shows that the games play on it.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace tesslo {

class TileMapItem : public Component {
 public:
  /// Right after the piece is made: the grid value, the cell, the map's scale and the sound of
  /// a marked overlay's first showing.
  void SetMapItem(int idx, int posX, int posY, float scale, std::string path);
  void SetTileEffect(bool onOff);
  /// The stage starts: overlays that belong to the play show, and marked ones say so once.
  void GameStart();
  /// After a run: an item that was taken is back.
  void Stop();
  /// An item still to collect punches three times.
  void Failed();
  /// The overlay rises and shrinks away into the robot.
  Completion<> PlayItemEatAnimation();
  /// The overlay shows for that long, then hides.
  Task TileAnimation(float delay);

  bool HasOverlay() const { return itemObj; }
  bool OverlayShown() const { return itemObj && itemObj->IsActive(); }

  int tileType = 0;
  int tileX = 0;
  int tileY = 0;
  bool isPossible = true;
  float tileScale = 1;
  std::string soundPath;
  Ref<Object> itemObj;
  Ref<Object> dragedItem;

  TESSLO_DESCRIBE(TileMapItem, (Component), tileType, tileX, tileY, isPossible, tileScale,
                  soundPath)

 private:
  Animator* OverlayAnimator() const { return itemObj ? itemObj->Get<Animator>() : nullptr; }
};

}  // namespace tesslo
