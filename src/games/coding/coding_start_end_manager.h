/// The start-to-end drag game. Robots wait beside a board of paths and belts; the child drags each
/// onto a free START, and it rolls on by itself until it is home. When every robot is home the
/// next map follows, and after the last the outro.
#pragma once

#include "content/masterdata/tables/tesslo2_stem_coding.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "games/coding/coding_sounds.h"
#include "games/coding/drag_robo_controller.h"
#include "games/coding/map_file.h"
#include "games/coding/tile_map_item.h"
#include "games/common/exercise_back_button.h"
#include "learning/exercise_timer.h"

namespace tesslo {

class CodingStartEndManager : public Component {
 public:
  static inline Ref<CodingStartEndManager> _instance;

  void OnClickBackButton();

  int GamePlayCount() const { return gamePlayCount; }
  bool IsComplete() const { return isComplete; }
  const std::vector<Ref<DragRoboController>>& Robots() const { return roboList; }
  bool IsBoardReady() const { return boardReady; }

  Ref<Object> handTransform;
  Ref<Object> roboModelArea;
  Ref<Object> rendererArea;
  Ref<Object> mapArea;
  Ref<Object> canvas;
  Ref<ExerciseTimer> timer;
  Ref<ExerciseBackButton> backButton;

  TESSLO_DESCRIBE(CodingStartEndManager, (Component), handTransform, roboModelArea, rendererArea,
                  mapArea, canvas, timer, backButton, OnClickBackButton)

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  Task Play();
  Task Tutorial();
  bool GameInitialize();
  /// Reads the stage's map and builds its robots; false when either cannot be done.
  bool MapDataParser();
  /// Each robot of the map: its model, filmed, and the picture of it that the child drags.
  bool MakeRobots();
  void LoadEnd();
  void DrawMap();
  void GameStart();
  Task Affordance();
  void RoboDragEnd(DragRoboController& con, TileMapItem* tileObj);
  Task RoboPlay(Ref<DragRoboController> con, GridCell start);
  void Arrived(DragRoboController& con, TileMapItem& tile);
  void GameCheckState();
  Task NextStage();
  void SetRoutine(Task task);
  Vec3 RoboPlace(GridCell cell) const;
  std::string Sound(CodingSound sound) const;
  void StopAll();

  const MasterInfoTesslo2StemCoding* masterDataInfo = nullptr;
  DragMapData map;
  std::vector<Ref<Object>> roboModel;
  std::vector<Ref<DragRoboController>> roboList;
  std::vector<Ref<TileMapItem>> tileMapList;
  int roboCount = 0;
  int roboLoadCount = 0;
  int roboEndCount = 0;
  bool roboMove = false;
  bool boardReady = false;
  Vec2 tutorialEndPoint{0};
  TaskHandle currentCoroutine;
  int gameMaxPlayCount = 2;
  int gamePlayCount = 0;
  bool isTutorial = false;
  bool isComplete = false;
  bool isStarted = false;
};

}  // namespace tesslo
