/// A robot of the drag game: the child drags its picture onto a free START, and from there it
/// rolls along on its own. It walks, turns and rides the belts as the block game's robot does.
#pragma once

#include "engine/input/pointer_listeners.h"
#include "games/coding/coding_robo.h"
#include "learning/datacollection/line_data_collection.h"

namespace tesslo {

class DragRoboController : public CodingRoboController, public PressListener, public DragListener {
 public:
  /// As the block game's robot, with the canvas that the drag's path is measured on.
  void SetCharacterInfo(Object& model, float size, std::vector<std::string> sound,
                        Ref<Object> canvasRect);
  /// Cheers with `path`, facing the viewer, and stops cheering a little after the sound.
  void CompleteSoundPlay(const std::string& path);
  /// The piece that a tap at that window point would reach, if it is a board piece.
  static TileMapItem* CheckTileRay(Vec2 screenPoint);
  /// A robot carried by another finger goes home.
  void CancelDrag();

  /// It may be touched and dragged.
  bool isPlay_ = false;
  /// It stands on a START of its own.
  bool isClear = false;
  Vec3 beginPosition{0};
  /// At a drag's start with none, and at a drop on a free START with the piece.
  std::function<void(DragRoboController&, TileMapItem*)> OnDragAction;
  Ref<LineDataCollection> lineDataCollection;

  TESSLO_DESCRIBE(DragRoboController, (CodingRoboController))

 protected:
  void OnStart() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnConveyorEntered() override;

 private:
  void LineDataCollection(bool start, bool isCorrect);

  bool dragging_ = false;
  /// Only the finger that picked the robot up moves it.
  int pointerId_ = 0;
};

}  // namespace tesslo
