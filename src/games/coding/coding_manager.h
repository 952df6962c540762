/// The block-programming game. The child fills a strip of program slots with blocks from a
/// palette and presses start; the robot runs the program over the board. A run that reaches END
/// with every item brings the next map, and the last map the outro.
#pragma once

#include "content/masterdata/tables/tesslo2_stem_coding.h"
#include "engine/core/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "games/coding/block_run.h"
#include "games/coding/coding_block.h"
#include "games/coding/coding_robo.h"
#include "games/coding/coding_sounds.h"
#include "games/coding/map_file.h"
#include "games/coding/tile_map_item.h"
#include "games/common/exercise_back_button.h"
#include "learning/exercise_timer.h"
#include "shell/widgets/scroll_rect_ensure_visible.h"

namespace tesslo {

/// A scroll arrow of the slot strip: held down by the finger, or by a block carried over it.
class ButtonEventHandler : public Component, public PressListener, public TriggerListener {
 public:
  /// (onPress, isTrigger)
  std::function<void(bool, bool)> OnPress;
  bool isTrigger = false;
  bool isDown = false;
  bool isPlay = false;
  Ref<Button> button;

  TESSLO_DESCRIBE(ButtonEventHandler, (Component), button)

 protected:
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnTriggerEnter(TriggerBox& other) override;
  void OnTriggerExit(TriggerBox* other) override;

 private:
  bool Works() const;
};

class CodingManager : public Component {
 public:
  static inline Ref<CodingManager> _instance;
  /// A run is on; the robot does nothing while it is not.
  static inline bool isPlay = false;

  void OnClickPlayButton();
  void EmptyBlockClear();
  void OnClickLeft(bool onPress, bool isTrigger);
  void OnClickRight(bool onPress, bool isTrigger);
  void OnClickBackButton();

  StartBtnState StartState() const { return startBtnState; }
  int GamePlayCount() const { return gamePlayCount; }
  bool IsComplete() const { return isComplete; }
  const std::vector<Ref<EmptyBlock>>& Slots() const { return emptyBlockList; }

  Ref<Object> mapArea;
  Ref<Object> roboModelArea;
  Ref<Object> rendererArea;
  std::vector<Ref<Image>> blockImage;
  std::vector<Ref<Object>> blockPos;
  Ref<ScrollRectEnsureVisible> scrollRectEnsure;
  Ref<ScrollView> scrollView;
  std::shared_ptr<Template> contentObj;
  std::shared_ptr<Template> emptyBlock;
  Ref<ButtonEventHandler> scrollLeftBtn;
  Ref<ButtonEventHandler> scrollRightBtn;
  Ref<Button> startButton;
  Ref<Button> cancelButton;
  Ref<Object> affordanceEff;
  Ref<Object> dragHandTransform;
  Ref<Object> handTransform;
  Ref<Object> tutorialStartPoint;
  Ref<Object> tutorialEndPoint;
  Ref<ExerciseTimer> timer;
  Ref<ExerciseBackButton> backButton;

  TESSLO_DESCRIBE(CodingManager, (Component), mapArea, roboModelArea, rendererArea, blockImage,
                  blockPos, scrollRectEnsure, scrollView, contentObj, emptyBlock, scrollLeftBtn,
                  scrollRightBtn, startButton, cancelButton, affordanceEff, dragHandTransform,
                  handTransform, tutorialStartPoint, tutorialEndPoint, timer, backButton,
                  OnClickPlayButton, EmptyBlockClear, OnClickBackButton)

 protected:
  void OnCreate() override;
  void OnDestroy() override;

  Task Play();
  Task Tutorial();
  /// Puts a picture of the palette block at the drag's start into the drag hand.
  void CarryTutorialBlock();
  /// Builds the stage's board, robot, palette and slots; false when its map is unusable.
  bool GameInitialize();
  bool MapDataParser();
  bool DrawMap();
  void MakeRobot();
  void LoadEnd();
  void MakeStrip();
  void GameReady();
  Task Ready();
  Task Affordance();
  Task Run(BlockProgram program);
  /// `missesItems`: whether the run has left items on the map, which a failure shows.
  Task PlayStep(RunStep step, bool missesItems);
  /// Scrolls the strip to the slot whose block runs, and grows and frames it.
  Task HighlightSlot(EmptyBlock* slot);
  Task Collect(RunStep step, Ref<EmptyBlock> slot);
  Task FailureSequence(bool missesItems);
  void PlayStop();
  Task ReadyAfterStop();
  void ResetBoard();
  void GameCheckState();
  Task NextStage();
  void ShowBubble();
  void HideBubble();

  void SetStartButtonState(StartBtnState state);
  void SetPlayState(bool onOff);
  void CheckEmptyBlockCount();
  void BlockRayEnd(const std::vector<Hit>& ray, UIDragRaycast& uiDrag);
  void SetRoutine(Task task);
  void CodingDataCollection(std::string_view causefail, bool iscorrect,
                            const std::vector<std::string>& answer);
  BlockProgram Program() const;
  Vec3 RoboPlace(GridCell cell) const;
  std::string Sound(CodingSound sound) const;
  void StopAll();

  const MasterInfoTesslo2StemCoding* masterDataInfo = nullptr;
  BlockMapData map;
  std::vector<Ref<TileMapItem>> tileMapList;
  std::vector<Ref<EmptyBlock>> emptyBlockList;
  Ref<Object> scrollContent;
  Ref<Object> roboModel;
  Ref<CodingRoboController> roboController;
  Ref<Object> roboItemPopup;
  GridCell roboCurrent;
  TaskHandle currentCoroutine;
  StartBtnState startBtnState = StartBtnState::Off;
  std::shared_ptr<Sprite> onStartImg;
  std::shared_ptr<Sprite> offStartImg;
  std::shared_ptr<Sprite> stopImg;
  int gameMaxPlayCount = 2;
  int gamePlayCount = 0;
  bool isTutorial = false;
  bool isComplete = false;
  /// The row was fit to play, so the scene's close writes the result.
  bool isStarted = false;
  /// The run of the current stage, while the robot is on its way.
  std::vector<std::string> answer_;
};

}  // namespace tesslo
