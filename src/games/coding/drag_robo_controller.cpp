/*
 * Turns one finger's press, drag and release into movement of the robot's picture and reports to
 * the game through OnDragAction. A drag starts only while isPlay_ is on, follows the finger that
 * began it, and ends on a free START, which is passed to the game, or back at beginPosition. The
 * line drawn on the way is recorded together with whether the drop was right.
 */
#include "games/coding/drag_robo_controller.h"

#include "engine/input/raycaster.h"
#include "engine/ui/canvas.h"
#include "games/coding/coding_records.h"
#include "games/coding/coding_sounds.h"
#include "games/coding/tile_map_item.h"
#include "learning/datacollection/record_answer.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo {
namespace {

constexpr int kInFront = 1000;
constexpr float kCheerAfterSound = 0.9f;
constexpr std::string_view kPieceName = "TileMap";

}  // namespace

void DragRoboController::SetCharacterInfo(Object& model, float size, std::vector<std::string> sound,
                                          Ref<Object> canvasRect) {
  CodingRoboController::SetCharacterInfo(model, size, std::move(sound));
  lineDataCollection = Owner().Get<class LineDataCollection>();
  if (lineDataCollection) lineDataCollection->canvasRect = std::move(canvasRect);
}

void DragRoboController::OnStart() { beginPosition = Owner().LocalPosition(); }

TileMapItem* DragRoboController::CheckTileRay(Vec2 screenPoint) {
  // Hits that are not board pieces are passed over, so something lying in front of a tile does not
  // hide it.
  for (const Hit& hit : Raycaster::HitsOfAll(screenPoint)) {
    if (!hit.object || hit.object->name.find(kPieceName) == std::string::npos) continue;
    return hit.object->Get<TileMapItem>();
  }
  return nullptr;
}

void DragRoboController::CancelDrag() {
  if (!dragging_) return;
  dragging_ = false;
  // The line is fetched and dropped: a cancelled drag records no answer.
  if (lineDataCollection) lineDataCollection->GetLineData();
  Owner().SetLocalPosition(beginPosition);
}

void DragRoboController::OnPointerDown(const PointerEvent&) {
  if (!isPlay_) return;
  PlaySound(Sound(static_cast<int>(CodingSound::RoboTouched)));
}

void DragRoboController::OnBeginDrag(const PointerEvent& event) {
  // The dragging_ test keeps a second finger from taking over a robot that is already held.
  if (!isPlay_ || dragging_) return;
  dragging_ = true;
  pointerId_ = event.pointerId;
  // The copy keeps the function alive for the whole call, even if the game assigns OnDragAction
  // anew meanwhile.
  if (const auto action = OnDragAction) action(*this, nullptr);
  Owner().SetSiblingIndex(kInFront);
  LineDataCollection(true, false);
  OnDrag(event);
}

void DragRoboController::OnDrag(const PointerEvent& event) {
  if (!isPlay_ || !dragging_ || event.pointerId != pointerId_ || !Owner().Parent()) return;
  // The point is converted into the parent's space, because the local position is measured there.
  const std::optional<Vec2> point =
      ScreenToLocal(*Owner().Parent(), event.position, CameraOf(Owner()));
  if (point) Owner().SetLocalPosition(Vec3(*point, 0));
}

void DragRoboController::OnEndDrag(const PointerEvent& event) {
  if (!isPlay_ || !dragging_ || event.pointerId != pointerId_) return;
  dragging_ = false;
  TileMapItem* tile = CheckTileRay(event.position);
  if (tile && tile->isPossible && tile->tileType == TileType::START) {
    // The game puts the robot on the tile itself, so this path must not send it back to
    // beginPosition.
    if (const auto action = OnDragAction) action(*this, tile);
    LineDataCollection(false, true);
    return;
  }
  Owner().SetLocalPosition(beginPosition);
  LineDataCollection(false, false);
}

void DragRoboController::LineDataCollection(bool start, bool isCorrect) {
  if (!lineDataCollection) return;
  if (start) return lineDataCollection->StartDataCollection();
  RecordAnswer(CodingDragData{.line = lineDataCollection->GetLineData(), .isCorrect = isCorrect});
}

void DragRoboController::OnConveyorEntered() {
  // A robot that the child still carries across a belt makes no sound; isClear is set once it has
  // been dropped on a START.
  if (isClear) PlaySound(Sound(static_cast<int>(CodingSound::ConveyorEntered)));
}

void DragRoboController::CompleteSoundPlay(const std::string& path) {
  animationName = EnumName(RoboAnimationName::cheer);
  Switch(animationName, true);
  TurnModel(0);
  const std::string cheer = animationName;
  const Ref<DragRoboController> self(this);
  PlaySound(path, false, 0, [self, cheer] {
    if (!self) return;
    self->StartTask([self, cheer]() -> Task {
      co_await Seconds(kCheerAfterSound);
      // Another clip may have begun during the wait, and then the cheer is no longer this task's
      // to switch off.
      if (self && self->animationName == cheer) self->Switch(cheer, false);
    });
  });
}

}  // namespace tesslo
