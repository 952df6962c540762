/*
 * Runs the drag game from the first map to the outro as a chain of tasks and callbacks. Each stage
 * clears the old board, reads a map and starts a model load per robot; the last load to finish
 * draws the board and sets boardReady, which the waiting task polls before play begins. A drop on
 * a free START hands the robot to a route task, and the last arrival counts the stage and
 * schedules what follows. roboModel, roboList and the map's colours share one index, and
 * currentCoroutine holds either the hint loop or the change of stage.
 */
#include "games/coding/coding_start_end_manager.h"

#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/assets/asset.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/raw_image.h"
#include "games/coding/coding_board.h"
#include "games/coding/drag_route.h"
#include "games/coding/tile_piece.h"
#include "games/common/cursor.h"
#include "games/common/exercise_game.h"
#include "games/common/exercise_helper.h"
#include "learning/sequence_manager.h"
#include "shell/global_state_data.h"
#include "shell/sound_manager.h"
#include "shell/util/sound_shortcuts.h"
#include "shell/widgets/character_loader.h"

namespace tesslo {
namespace {

constexpr int kTimerMaximum = 3599;
constexpr float kOutroDelay = 1;
constexpr float kRendererScale = 1.3f;
constexpr float kHintWait = 5;
constexpr float kStartFlash = 1.9f;
constexpr float kArrivalFlash = 0.8f;

}  // namespace

void CodingStartEndManager::OnCreate() {
  _instance = this;
  masterDataInfo = FindCodingRow();
  // Leaving before isStarted is set keeps OnDestroy from recording an end and from reading the
  // null row.
  if (!masterDataInfo) return LeaveExercise();
  gameMaxPlayCount = masterDataInfo->RepeatTime;
  isStarted = true;
  if (backButton) backButton->onBack.Add(this, [this] { StopAll(); });
  StartTask(Play());
}

Task CodingStartEndManager::Play() {
  StartCodingMusic(*masterDataInfo);
  if (timer) timer->Initialize(kTimerMaximum);
  // Only a child known to be new to the exercise in this lesson is shown the way.
  isTutorial = ExerciseHelper::IsUnclearedInStartedLesson();
  // When the map cannot be read or its robots cannot be built, the opening ends here, with the
  // timer not started and no robot released for dragging.
  if (!GameInitialize()) co_return;
  co_await SayCodingIntro(*masterDataInfo);
  // The models load while the intro is spoken and may finish before or after it; the flag stays
  // set, so either order works.
  co_await Until([this] { return boardReady; });
  if (isTutorial) {
    isTutorial = false;
    co_await Tutorial();
  }
  if (timer) timer->StartTimer();
  GameStart();
}

Task CodingStartEndManager::Tutorial() {
  if (!handTransform) co_return;
  co_await Seconds(0.5f);
  handTransform->SetActive(true);
  handTransform->SetSiblingIndex(1000);
  auto* hand = handTransform->Get<Cursor>();
  if (hand) hand->SetCursor(Cursor::eCursorType::Drag, 0);
  co_await Seconds(0.5f);
  // The hand sets out from the place that MapDataParser gave it and ends on the first START by
  // columns.
  co_await Tweens::MoveLocal(*handTransform, Vec3(tutorialEndPoint, 0), 1);
  handTransform->SetActive(false);
}

bool CodingStartEndManager::GameInitialize() {
  if (mapArea) mapArea->DestroyChildren();
  if (roboModelArea) {
    // The cameras let go of their textures before the models are destroyed. Textures are loaded by
    // colour, so the next stage may well show the same one again.
    for (Object* model : roboModelArea->Children()) {
      if (Object* eye = model->FindChild("Camera")) {
        if (auto* camera = eye->Get<Camera>()) camera->targetTexture = nullptr;
      }
    }
    roboModelArea->DestroyChildren();
  }
  if (rendererArea) rendererArea->DestroyChildren();
  // Counters and lists must be back at zero before MapDataParser runs, because the loads it starts
  // count up from there and the robots it makes are appended.
  roboCount = roboLoadCount = roboEndCount = 0;
  roboModel.clear();
  roboList.clear();
  tileMapList.clear();
  roboMove = false;
  // Left true from the stage before, this would let NextStage start play before the new board is
  // drawn.
  boardReady = false;
  return MapDataParser();
}

bool CodingStartEndManager::MapDataParser() {
  // gamePlayCount is the number of stages finished, so the first stage reads map0 and the second
  // map1.
  const std::string path = MapPath(GlobalStateData::exerciseInfo.exerciseID, gamePlayCount);
  const auto text = Resources::Load<TextAsset>(path);
  std::optional<DragMapData> read =
      ReadDragMap(path, text ? std::optional<std::string_view>(text->bytes) : std::nullopt);
  // ReadDragMap gives nothing for a missing asset, so text is known to be set from here on.
  if (!read) return false;
  // Logs the map line by line. A two-character line break leaves an empty piece, which is skipped,
  // and the min calls keep a last line without a break inside the text.
  for (std::string_view rest = text->bytes; !rest.empty();) {
    const size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    if (end > 0) Log::Info("### MapDataLoad : {}", rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  map = std::move(*read);
  const float scale = map.layout.perScale;
  Log::Info("### mapX:{}  mapY:{} tileSize:{}", map.layout.mapX, map.layout.mapY,
            map.layout.tileSize);
  Log::Info("### roboInfo:{}  roboInfo:{} roboInfo:{}", map.roboX, map.roboY, map.roboSpacing);
  if (handTransform) {
    const Vec2 hand = map.HandPosition();
    handTransform->SetLocalPosition(Vec3(hand, 0));
    handTransform->SetLocalScale(Vec3(scale, scale, 1));
    handTransform->SetActive(false);
  }
  if (const auto start = FirstStartByColumns(map.mapData)) {
    tutorialEndPoint = map.layout.MapPoation(*start);
  }
  return MakeRobots();
}

// Each pass appends one model and one robot, so index i means the same robot in both lists and in
// roboColors. A failure leaves the robots made so far standing until the next GameInitialize
// clears them.
bool CodingStartEndManager::MakeRobots() {
  roboCount = static_cast<int>(map.roboColors.size());
  const auto renderer = Resources::Load<Template>("Prefabs/DragRoboRenderer");
  for (int i = 0; i < roboCount; ++i) {
    const std::string& color = map.roboColors[i];
    if (!renderer || !roboModelArea || !rendererArea) return false;
    Object* made =
        MakeRoboModel(*roboModelArea, color, map.ModelPosition(i), this, [this] { LoadEnd(); });
    if (!made) return false;
    roboModel.emplace_back(made);

    Object& shown = renderer->Instantiate(rendererArea.Get());
    shown.name = RoboRendererName(color);
    shown.SetLocalPosition(Vec3(map.RendererPosition(i), 0));
    shown.SetLocalScale(Vec3(kRendererScale, kRendererScale, 1));
    shown.SetSizeDelta(Vec2(map.layout.RoboRendererSize()));
    if (auto* picture = shown.Get<RawImage>()) {
      picture->texture = Resources::Load<RenderTexture>(RoboTexturePath(color));
    }
    auto* robot = shown.Get<DragRoboController>();
    if (!robot) return false;
    robot->beginPosition = shown.LocalPosition();
    roboList.emplace_back(robot);
  }
  return true;
}

void CodingStartEndManager::LoadEnd() {
  // With three robots the first two calls return here and the third goes on, so no robot is set up
  // and no board is drawn until all the models are there.
  if (++roboLoadCount != roboCount) return;
  for (int i = 0; i < roboCount; ++i) {
    if (!roboList[i] || !roboModel[i]) continue;
    roboList[i]->SetCharacterInfo(*roboModel[i], map.layout.tileSize, masterDataInfo->SoundResource,
                                  canvas);
    roboList[i]->OnDragAction = [this](DragRoboController& con, TileMapItem* tile) {
      RoboDragEnd(con, tile);
    };
  }
  DrawMap();
}

void CodingStartEndManager::DrawMap() {
  tileMapList.clear();
  if (!mapArea) return;
  auto tiles = DrawBoard(*mapArea, map.layout, map.mapData, CodingGame::Drag, "");
  if (tiles) tileMapList = std::move(*tiles);
  // Without a drawn board this stays false, and the task that waits for it does not go on to
  // GameStart.
  boardReady = tiles.has_value();
}

// Stopping the old routine first keeps two hint loops from flashing the tiles at once.
void CodingStartEndManager::SetRoutine(Task task) {
  currentCoroutine.Stop();
  currentCoroutine = StartTask(std::move(task));
}

void CodingStartEndManager::GameStart() {
  // isPlay_ is false until now, which is why a robot cannot be dragged during the intro or the
  // tutorial.
  for (const Ref<DragRoboController>& robot : roboList) {
    if (robot) robot->isPlay_ = true;
  }
  SetRoutine(Affordance());
}

// Waits 5 seconds, flashes the STARTs that are still free, then waits out the 1.9 seconds of the
// flash, so hints begin 6.9 seconds apart. While a robot rolls the flash is left out but the loop
// keeps its beat.
Task CodingStartEndManager::Affordance() {
  for (;;) {
    co_await Seconds(kHintWait);
    if (!roboMove) {
      for (const Ref<TileMapItem>& tile : tileMapList) {
        if (tile && tile->tileType == TileType::START && tile->isPossible) {
          tile->StartTask(tile->TileAnimation(kStartFlash));
        }
      }
    }
    co_await Seconds(kStartFlash);
  }
}

void CodingStartEndManager::RoboDragEnd(DragRoboController& con, TileMapItem* tileObj) {
  // No tile means that a drag has just begun; starting the loop afresh puts the next hint a full 5
  // seconds away.
  if (!tileObj) return SetRoutine(Affordance());
  roboMove = true;
  // A taken START accepts no second robot and drops out of the hints.
  tileObj->isPossible = false;
  // One robot rolls at a time: the others are locked, and one held by another finger is sent home.
  // Arrived unlocks those still waiting.
  for (const Ref<DragRoboController>& robot : roboList) {
    if (!robot) continue;
    robot->isPlay_ = false;
    if (robot.Get() != &con) robot->CancelDrag();
  }
  con.isClear = true;
  // isPlay lets the robot walk, while isPlay_ lets the child drag it. From here on this robot may
  // do the first but not the second.
  con.isPlay = [] { return true; };
  con.Owner().SetLocalPosition(RoboPlace({tileObj->tileX, tileObj->tileY}));
  StartTask(RoboPlay(Ref<DragRoboController>(&con), {tileObj->tileX, tileObj->tileY}));
}

// Asks the route for a step, waits until it has been walked, and asks again; the first step that
// is not a walk ends the task.
Task CodingStartEndManager::RoboPlay(Ref<DragRoboController> con, GridCell start) {
  DragRoute route(map.mapData, start);
  for (;;) {
    const DragStep step = route.Next();
    // The robot can be destroyed while a walk is awaited, so the reference is tested on each pass
    // before it is used.
    if (!con) co_return;
    if (step.kind == DragStep::Kind::Walk) {
      co_await con->RoboMovePlay(step.direction, RoboPlace(step.to));
      continue;
    }
    TileMapItem* tile = TileAt(tileMapList, step.to);
    if (step.kind == DragStep::Kind::ReachedEnd || step.kind == DragStep::Kind::NoWayOut) {
      if (step.kind == DragStep::Kind::ReachedEnd) SoundManager::Stop(0);
      con->facing.Initialize();
      con->CompleteSoundPlay(Sound(CodingSound::Success));
    }
    roboMove = false;
    if (step.Arrives() && tile) Arrived(*con, *tile);
    co_return;
  }
}

void CodingStartEndManager::Arrived(DragRoboController& con, TileMapItem& tile) {
  // The hints stay off after an arrival until the next drag begins, when RoboDragEnd starts them
  // again.
  currentCoroutine.Stop();
  tile.StartTask(tile.TileAnimation(kArrivalFlash));
  // With two robots the first arrival makes the count 1 and unlocks the other, and the second
  // makes it 2 and ends the stage.
  if (++roboEndCount >= roboCount) return GameCheckState();
  for (const Ref<DragRoboController>& robot : roboList) {
    if (!robot || robot.Get() == &con || robot->isClear) continue;
    robot->OnDragAction = [this](DragRoboController& c, TileMapItem* t) { RoboDragEnd(c, t); };
    robot->isPlay_ = true;
  }
}

void CodingStartEndManager::GameCheckState() {
  ++gamePlayCount;
  // The clock stops on the last arrival, so the pause before the outro is not part of the time
  // shown.
  if (gamePlayCount >= gameMaxPlayCount && timer) timer->StopTimer();
  SetRoutine(NextStage());
}

Task CodingStartEndManager::NextStage() {
  co_await Seconds(2);
  if (gamePlayCount >= gameMaxPlayCount) {
    // Set before the outro, because OnDestroy records this value whenever the scene goes away.
    isComplete = true;
    const int seconds = timer ? timer->CurrentTime() : 0;
    SequenceManager::S_Outro(std::vector{ExerciseTimer::FormatTime(seconds)}, kOutroDelay);
    co_return;
  }
  if (!GameInitialize()) co_return;
  co_await Seconds(1);
  co_await Until([this] { return boardReady; });
  GameStart();
}

void CodingStartEndManager::OnClickBackButton() {
  if (backButton) backButton->GoBack();
}

void CodingStartEndManager::StopAll() {
  StopAllTasks();
  SoundManager::AllStop();
}

void CodingStartEndManager::OnDestroy() {
  StopAllTasks();
  SoundManager::AllStop();
  // isStarted is set only after the row was found, so the row can be read here without a test.
  if (isStarted) RecordExerciseEnd(isComplete, masterDataInfo->Version);
  // Another manager may have put itself here in the meantime, and its entry must stay.
  if (_instance.Get() == this) _instance = {};
}

Vec3 CodingStartEndManager::RoboPlace(GridCell cell) const {
  return Vec3(map.layout.RoboPosition(cell), 0);
}

std::string CodingStartEndManager::Sound(CodingSound sound) const {
  return CodingSoundPath(masterDataInfo->SoundResource, sound);
}

}  // namespace tesslo
