/*
 * Runs the block game from the first map to the outro. Play builds a stage and says the intro,
 * then Ready unlocks the blocks; drops fill the slots, and the start button turns them into a
 * program for Run, which plays the steps of a BlockRun. A failure resets the board and returns to
 * Ready, while a success leads to NextStage. currentCoroutine holds the routine in charge, so
 * replacing it ends the hints or the run. isPlay and startBtnState decide which input counts, and
 * roboCurrent follows the robot's cell.
 */
#include "games/coding/coding_manager.h"

#include "content/bundles/resources.h"
#include "engine/anim/tween.h"
#include "engine/assets/asset.h"
#include "engine/core/log.h"
#include "engine/render/render_texture.h"
#include "engine/scene/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/selectable.h"
#include "games/coding/block_strip.h"
#include "games/coding/coding_board.h"
#include "games/coding/coding_records.h"
#include "games/coding/coding_sounds.h"
#include "games/coding/tile_piece.h"
#include "games/common/cursor.h"
#include "games/common/exercise_game.h"
#include "games/common/exercise_helper.h"
#include "learning/datacollection/record_answer.h"
#include "learning/sequence_manager.h"
#include "shell/global_state_data.h"
#include "shell/sound_manager.h"
#include "shell/util/sound_shortcuts.h"
#include "shell/widgets/character_loader.h"

namespace tesslo {
namespace {

constexpr int kTimerMaximum = 3599;
constexpr std::string_view kTutorialBlockName = "CarriedBlock";
constexpr float kOutroDelay = 1;
/// With more slots than this the strip scrolls, and its arrows follow the play.
constexpr int kSlotsInView = 7;
constexpr float kRendererScale = 1.3f;
/// The slot whose block runs grows to this and is framed.
constexpr float kRunningSlotScale = 1.2f;
constexpr float kHintWait = 5;
constexpr float kHintShows = 2.5f;
/// Beyond these the carried block no longer pushes the strip that way.
constexpr float kRightArrowReach = 180;
constexpr float kLeftArrowReach = -430;

}  // namespace

// The scroll arrows.

bool ButtonEventHandler::Works() const {
  // Without a callback, during a run or with its button switched off, an arrow takes no new press.
  return OnPress && !isPlay && (!button || button->IsInteractable());
}

void ButtonEventHandler::OnPointerDown(const PointerEvent&) {
  // isDown and isTrigger exclude each other: while a carried block presses the arrow, a finger
  // does not press it a second time, and the other way round.
  if (!Works() || isTrigger) return;
  isDown = true;
  OnPress(true, false);
}

void ButtonEventHandler::OnPointerUp(const PointerEvent&) {
  if (!Works() || !isDown) return;
  isDown = false;
  OnPress(false, false);
}

void ButtonEventHandler::OnTriggerEnter(TriggerBox& other) {
  if (!Works() || isDown || other.Owner().tag != UIDragRaycast::kCopyTag) return;
  // The side is the part of the object's name before the first underscore; a name without one is
  // compared whole.
  const std::string_view side = std::string_view(Owner().name).substr(0, Owner().name.find('_'));
  const float x = other.Owner().LocalPosition().x;
  // A copy at x 150 still pushes the strip to the right, one at x 200 does not. On the left, -400
  // pushes and -450 does not.
  if ((side == "right" && x < kRightArrowReach) || (side == "left" && x > kLeftArrowReach)) {
    isTrigger = true;
    OnPress(true, true);
  }
}

void ButtonEventHandler::OnTriggerExit(TriggerBox*) {
  // Works() is not asked here: a press that began with a carried block must be let go even if the
  // button has been switched off since.
  if (!isTrigger || !OnPress) return;
  isTrigger = false;
  OnPress(false, true);
}

// The scene.

void CodingManager::OnCreate() {
  // Without a usable row the exercise is left before anything is wired up. isStarted stays unset
  // then, which keeps OnDestroy from reading the row.
  _instance = this;
  masterDataInfo = FindCodingRow();
  if (!masterDataInfo) return LeaveExercise();
  gameMaxPlayCount = masterDataInfo->RepeatTime;
  isStarted = true;
  if (backButton) backButton->onBack.Add(this, [this] { StopAll(); });
  if (scrollLeftBtn) scrollLeftBtn->OnPress = [this](bool on, bool t) { OnClickLeft(on, t); };
  if (scrollRightBtn) scrollRightBtn->OnPress = [this](bool on, bool t) { OnClickRight(on, t); };
  onStartImg = Resources::Load<Sprite>("Image/coding_btn_start");
  offStartImg = Resources::Load<Sprite>("Image/coding_btn_disablestart");
  stopImg = Resources::Load<Sprite>("Image/coding_btn_stop");
  StartTask(Play());
}

// The board is built before the intro, so the child sees it while the narrator speaks; the blocks
// stay locked until Ready.
Task CodingManager::Play() {
  StartCodingMusic(*masterDataInfo);
  if (timer) timer->Initialize(kTimerMaximum);
  // Only a child known to be new to the exercise in this lesson is shown the way.
  isTutorial = ExerciseHelper::IsUnclearedInStartedLesson();
  // An unusable map has been logged; the scene stays without a board.
  if (!GameInitialize()) co_return;
  co_await SayCodingIntro(*masterDataInfo);
  if (isTutorial) {
    isTutorial = false;
    co_await Tutorial();
  }
  GameReady();
  // Started after the intro and the tutorial, so neither counts as playing time.
  if (timer) timer->StartTimer();
}

// Two demonstrations in turn: a hand drags a block to a slot, then another hand taps. Either is
// skipped when its objects are missing.
Task CodingManager::Tutorial() {
  co_await Seconds(0.5f);
  if (dragHandTransform && tutorialStartPoint && tutorialEndPoint) {
    dragHandTransform->SetActive(true);
    // A high index puts the hand last among its siblings, so it is drawn over them.
    dragHandTransform->SetSiblingIndex(1000);
    dragHandTransform->SetLocalPosition(tutorialStartPoint->LocalPosition());
    // The hand must already stand at the start point: the block is made as its child and travels
    // with it.
    CarryTutorialBlock();
    if (auto* hand = dragHandTransform->Get<Cursor>())
      hand->SetCursor(Cursor::eCursorType::Drag, 0);
    co_await Seconds(0.5f);
    co_await Tweens::MoveLocal(*dragHandTransform, tutorialEndPoint->LocalPosition(), 1);
    co_await Seconds(1);
    dragHandTransform->SetActive(false);
  }
  if (handTransform) {
    handTransform->SetActive(true);
    // The tap hand fades out by itself after a while.
    if (auto* hand = handTransform->Get<Cursor>())
      hand->SetCursor(Cursor::eCursorType::Touch, 1.7f);
    co_await Seconds(2.7f);
    handTransform->SetActive(false);
  }
}

void CodingManager::CarryTutorialBlock() {
  // The palette block that the drag starts on; the hand takes its picture along the way.
  const Vec2 from(tutorialStartPoint->LocalPosition());
  const Image* picked = nullptr;
  float nearest = 0;
  for (const Ref<Image>& place : blockImage) {
    // Places that this map does not use were hidden by GameInitialize and must not be picked.
    if (!place || !place->Owner().IsActiveInTree() || !place->sprite) continue;
    const float distance = glm::length(Vec2(place->Owner().LocalPosition()) - from);
    // On a tie the earlier place wins: distances of 120, 80 and 80 pick the second.
    if (picked && distance >= nearest) continue;
    picked = place.Get();
    nearest = distance;
  }
  if (Object* old = dragHandTransform->FindChild(kTutorialBlockName)) old->Destroy();
  if (!picked) return;
  Object& carried = Object::Create(std::string(kTutorialBlockName), dragHandTransform.Get());
  // Under the hand, which is drawn over it.
  carried.SetSiblingIndex(0);
  carried.SetSizeDelta(picked->Owner().Size());
  carried.Add<Image>([&](Image& image) {
    image.sprite = picked->sprite;
    image.raycastTarget = false;
  });
}

// Used for the first stage and again for each later one. The old objects are destroyed and the
// references to them dropped before the new map is read, so nothing from the previous stage is
// used by mistake. False means that there is no playable board.
bool CodingManager::GameInitialize() {
  for (const Ref<Object>& area : {mapArea, roboModelArea, rendererArea}) {
    if (area) area->DestroyChildren();
  }
  for (const Ref<Image>& place : blockImage) {
    if (place) place->Owner().SetActive(false);
  }
  emptyBlockList.clear();
  tileMapList.clear();
  roboController = {};
  roboModel = {};
  roboItemPopup = {};
  isPlay = false;
  SetStartButtonState(StartBtnState::Off);
  SetPlayState(false);
  if (affordanceEff) affordanceEff->SetActive(false);
  if (!MapDataParser()) return false;
  MakeStrip();
  // Called again because the slots have just been made, and the new map's slot count decides
  // whether the arrows are switched.
  SetPlayState(false);
  return true;
}

bool CodingManager::MapDataParser() {
  // gamePlayCount picks the map, so each stage loads its own.
  const std::string path = MapPath(GlobalStateData::exerciseInfo.exerciseID, gamePlayCount);
  const auto text = Resources::Load<TextAsset>(path);
  // A missing asset is passed on as nullopt, which keeps it apart from a map file that is there
  // but empty.
  std::optional<BlockMapData> read =
      ReadBlockMap(path, text ? std::optional<std::string_view>(text->bytes) : std::nullopt);
  // PaletteFits matters later: MakeStrip indexes blockImage with the positions of the map's block
  // list.
  if (!read || !PaletteFits(*read, blockImage.size())) return false;
  // Replaced after both checks, so a refused file leaves the previous map untouched.
  map = std::move(*read);
  roboCurrent = map.StartCell();
  if (!DrawMap()) return false;
  MakeRobot();
  return true;
}

bool CodingManager::DrawMap() {
  tileMapList.clear();
  if (!mapArea) return false;
  auto tiles = DrawBoard(*mapArea, map.layout, map.mapData, CodingGame::Block,
                         Sound(CodingSound::MarkedTileShown));
  if (tiles) tileMapList = std::move(*tiles);
  return tiles.has_value();
}

void CodingManager::MakeRobot() {
  if (!roboModelArea) return;
  roboModel = MakeRoboModel(*roboModelArea, map.roboColor, RoboModelPosition(), this,
                            [this] { LoadEnd(); });
}

// Called by the loader once the figure is ready. The model stands in its own area; what moves on
// the board is a picture that shows the render texture for its colour. Until this has run
// roboController is null, and the start button does not begin a run.
void CodingManager::LoadEnd() {
  const auto renderer = Resources::Load<Template>("Prefabs/CodingRoboRenderer");
  if (!renderer || !rendererArea || !roboModel) return;
  Object& made = renderer->Instantiate(rendererArea.Get());
  made.name = RoboRendererName(map.roboColor);
  made.SetLocalPosition(RoboPlace(roboCurrent));
  made.SetLocalScale(Vec3(kRendererScale, kRendererScale, 1));
  const float size = map.layout.RoboRendererSize();
  made.SetSizeDelta(Vec2(size));
  if (auto* picture = made.Get<RawImage>()) {
    picture->texture = Resources::Load<RenderTexture>(RoboTexturePath(map.roboColor));
  }
  roboController = made.Get<CodingRoboController>();
  if (!roboController) return;
  roboController->SetCharacterInfo(*roboModel, map.layout.tileSize, masterDataInfo->SoundResource);
  // The controller gets a question to ask instead of a value, so it sees isPlay as it is at that
  // moment.
  roboController->isPlay = [] { return isPlay; };
}

void CodingManager::MakeStrip() {
  if (!scrollView || !contentObj || !emptyBlock) return;
  Object& viewport = scrollView->Viewport();
  // The previous stage's slots lived under the old content and go with it.
  viewport.DestroyChildren();
  Object& content = contentObj->Instantiate(&viewport);
  content.SetLocalPosition(Vec3(0));
  content.SetLocalScale(Vec3(1));
  scrollView->content = &content;
  scrollContent = &content;
  for (size_t i = 0; i < map.strBlockList.size(); ++i) {
    Block* block = blockImage[i] ? blockImage[i]->Owner().Get<Block>() : nullptr;
    if (!block) continue;
    blockImage[i]->Owner().SetActive(true);
    // The home is where a refused copy flies back to. Without a marker in blockPos the block's own
    // position serves.
    const Vec2 home = i < blockPos.size() && blockPos[i] ? Vec2(blockPos[i]->LocalPosition())
                                                         : Vec2(block->Owner().LocalPosition());
    block->SetImage(
        Resources::Load<Sprite>(BlockSpritePath(map.strBlockList[i])), home,
        [this](const std::vector<Hit>& ray, UIDragRaycast& drag) { BlockRayEnd(ray, drag); });
  }
  for (int i = 0; i < map.emptyCount; ++i) {
    Object& slot = emptyBlock->Instantiate(&content);
    slot.SetLocalScale(Vec3(1));
    // BlockRayEnd reads this number back from the name and uses it as an index into
    // emptyBlockList, so names and list must be filled in the same order.
    slot.name = SlotName(i);
    if (auto* made = slot.Get<EmptyBlock>()) emptyBlockList.emplace_back(made);
  }
  // The layout has to be brought up to date before the scroll helper is given the view with its
  // new slots.
  Canvas::UpdateAll();
  if (scrollRectEnsure) scrollRectEnsure->SetScrollView(*scrollView);
}

// Stops the old routine before the new one starts, so a hint loop and a run do not work on the
// scene together.
void CodingManager::SetRoutine(Task task) {
  currentCoroutine.Stop();
  currentCoroutine = StartTask(std::move(task));
}

void CodingManager::GameReady() { SetRoutine(Ready()); }

// Opens a stage for the child, both for a new map and after a failed or stopped run. Its last step
// is the hint loop, which does not end by itself.
Task CodingManager::Ready() {
  if (map.itemMaxCount > 0) {
    PlaySound(Sound(CodingSound::ItemsToCollect));
    ShowBubble();
  }
  co_await Seconds(0.6f);
  for (const Ref<TileMapItem>& tile : tileMapList) {
    if (tile) tile->GameStart();
  }
  SetPlayState(true);
  // After a failed run the slots still hold their blocks, so the start button can light up without
  // a new drop.
  CheckEmptyBlockCount();
  co_await Affordance();
}

Task CodingManager::Affordance() {
  for (;;) {
    // Hidden first, because a restart may come while the hint is showing. Each round then waits 5
    // seconds and shows it for 2.5.
    if (affordanceEff) affordanceEff->SetActive(false);
    co_await Seconds(kHintWait);
    if (affordanceEff) affordanceEff->SetActive(true);
    co_await Seconds(kHintShows);
  }
}

void CodingManager::SetStartButtonState(StartBtnState state) {
  // An unchanged state is skipped, which ResetBoard has to work around.
  if (state == startBtnState) return;
  startBtnState = state;
  if (!startButton) return;
  Image* image = startButton->Owner().Get<Image>();
  const std::shared_ptr<Sprite>& sprite = state == StartBtnState::On     ? onStartImg
                                          : state == StartBtnState::Stop ? stopImg
                                                                         : offStartImg;
  if (image && sprite) image->sprite = sprite;
  // Stop stays tappable as well: during a run the same button ends it.
  startButton->SetInteractable(state != StartBtnState::Off);
}

void CodingManager::SetPlayState(bool onOff) {
  // With 7 slots or fewer the strip does not scroll, and the arrows are left as they are.
  if (map.emptyCount > kSlotsInView) {
    for (const Ref<ButtonEventHandler>& arrow : {scrollLeftBtn, scrollRightBtn}) {
      if (arrow && arrow->button) arrow->button->SetInteractable(onOff);
    }
  }
  if (cancelButton) cancelButton->SetInteractable(onOff);
  std::vector<UIDragRaycast*> draggables;
  for (const Ref<Image>& place : blockImage) {
    if (Block* block = place ? place->Owner().Get<Block>() : nullptr) draggables.push_back(block);
  }
  for (const Ref<EmptyBlock>& slot : emptyBlockList) {
    if (slot) draggables.push_back(slot.Get());
  }
  for (UIDragRaycast* draggable : draggables) {
    // A block in a finger's hold as the game stops taking them would never be let go.
    if (!onOff) draggable->CancelDrag();
    draggable->isDragging = onOff;
  }
}

BlockProgram CodingManager::Program() const {
  BlockProgram program;
  for (const Ref<EmptyBlock>& slot : emptyBlockList) {
    // A slot that is gone still adds an empty entry, so program indexes keep matching
    // emptyBlockList.
    program.push_back(slot ? slot->direction : roboDirection::none);
  }
  return program;
}

void CodingManager::CheckEmptyBlockCount() { SetStartButtonState(StartStateFor(Program())); }

void CodingManager::BlockRayEnd(const std::vector<Hit>& ray, UIDragRaycast& uiDrag) {
  // A drop shows that the child is active, so the wait for the hint starts over.
  SetRoutine(Affordance());
  bool placed = false;
  for (const Hit& hit : ray) {
    if (placed || !hit.object) break;
    const std::optional<int> index = SlotIndexOf(hit.object->name);
    if (!index || *index < 0 || *index >= static_cast<int>(emptyBlockList.size())) continue;
    EmptyBlock* slot = emptyBlockList[*index].Get();
    // A full slot is passed over and the search goes on with the next hit.
    if (!slot || slot->onBlock) continue;
    // The palette home travels with the block, so one dragged out of a slot later still flies back
    // to the palette. The slot gets this same method as its callback.
    slot->SetItemImage(
        uiDrag.sprite, [this](const std::vector<Hit>& r, UIDragRaycast& d) { BlockRayEnd(r, d); },
        uiDrag.initPosition);
    PlaySound(Sound(CodingSound::BlockDropped));
    uiDrag.CheckResult(true);
    placed = true;
  }
  if (!placed) uiDrag.CheckResult(false);
  // Needed after a refused drop too: a block dragged out of its slot may have been the last one.
  CheckEmptyBlockCount();
}

void CodingManager::EmptyBlockClear() {
  if (startBtnState == StartBtnState::Stop || isPlay) return;
  PlaySound(Sound(CodingSound::SlotsCleared));
  SetStartButtonState(StartBtnState::Off);
  for (const Ref<EmptyBlock>& slot : emptyBlockList) {
    if (slot) slot->ClearBlock();
  }
  if (scrollRectEnsure) scrollRectEnsure->MoveTween(0, 0.1f);
}

void CodingManager::OnClickLeft(bool onPress, bool isTrigger) {
  if (isPlay || !scrollRectEnsure) return;
  // A carried block scrolls the strip without the click sound.
  if (!isTrigger) PlaySound(Sound(CodingSound::ScrollArrow));
  scrollRectEnsure->PressLeftButton(onPress);
}

void CodingManager::OnClickRight(bool onPress, bool isTrigger) {
  if (isPlay || !scrollRectEnsure) return;
  if (!isTrigger) PlaySound(Sound(CodingSound::ScrollArrow));
  scrollRectEnsure->PressRightButton(onPress);
}

// A run.

void CodingManager::OnClickPlayButton() {
  const BlockProgram program = Program();
  // Taken at the press and kept, because the records of this run are written later from answer_.
  answer_ = AnswerList(program);
  PlaySound(Sound(CodingSound::StartButton));
  // The same button stops a run. The run is ended first, then recorded with the stop button as its
  // cause.
  if (startBtnState == StartBtnState::Stop) {
    PlayStop();
    CodingDataCollection(kCauseStopButton, false, answer_);
    return;
  }
  if (startBtnState != StartBtnState::On || !roboController) return;
  currentCoroutine.Stop();
  if (affordanceEff) affordanceEff->SetActive(false);
  SetStartButtonState(StartBtnState::Stop);
  // Locks the blocks before the run begins, so the slots keep matching the program that was
  // copied.
  SetPlayState(false);
  SetRoutine(Run(program));
}

// Plays one run from the first slot to its end. The program is copied into the task, and BlockRun
// decides each step while PlayStep shows it.
Task CodingManager::Run(BlockProgram program) {
  if (scrollRectEnsure) {
    const Completion<> atStart;
    scrollRectEnsure->MoveTween(0, 0.5f, atStart);
    co_await atStart;
  }
  // Set after the strip has scrolled back to its start.
  isPlay = true;
  co_await Seconds(0.7f);
  HideBubble();
  BlockRun run(map, std::move(program));
  for (;;) {
    const RunStep step = run.Next();
    // MissesItems is asked after Next, so it includes what this step picked up.
    co_await PlayStep(step, run.MissesItems());
    // Tested after the step has been played, because the success or failure itself arrives as the
    // last step.
    if (run.IsOver()) break;
  }
}

// Waits until a step has been shown, which keeps the rules and the picture in time. An index
// outside the list gives no slot; a move is then still played, without a highlight.
Task CodingManager::PlayStep(RunStep step, bool missesItems) {
  EmptyBlock* slot = step.slot < static_cast<int>(emptyBlockList.size())
                         ? emptyBlockList[step.slot].Get()
                         : nullptr;
  switch (step.kind) {
    case RunStep::Kind::Move:
      co_await HighlightSlot(slot);
      // Updated before the walk, so the robot's cell already matches the rules while the picture
      // is on its way.
      roboCurrent = step.to;
      co_await roboController->RoboMovePlay(step.direction, RoboPlace(step.to), step.blocked);
      if (slot) co_await slot->PlayStart(1);
      break;
    case RunStep::Kind::Carry:
      roboCurrent = step.to;
      co_await roboController->RoboMovePlay(step.direction, RoboPlace(step.to));
      // Every step of the robot ends with its slot back at rest, a carry's too.
      if (slot) co_await slot->PlayStart(1);
      break;
    case RunStep::Kind::Obtain:
      co_await HighlightSlot(slot);
      if (slot) co_await Collect(step, slot);
      break;
    case RunStep::Kind::Success:
      CodingDataCollection(kCauseSuccess, true, answer_);
      // Locks the button during the cheer, so a won run cannot be stopped and recorded once more.
      if (startButton) startButton->SetInteractable(false);
      roboController->OnSuccess();
      GameCheckState();
      break;
    case RunStep::Kind::Failure:
      CodingDataCollection(step.causeFail, false, answer_);
      if (step.causeFail == kCauseBlank) {
        // The button goes off before the slot blinks, so the stop button cannot add another record
        // during those 3 seconds.
        SetStartButtonState(StartBtnState::Off);
        if (slot) co_await slot->EmptyAnimation();
      }
      co_await FailureSequence(missesItems);
      break;
  }
}

Task CodingManager::HighlightSlot(EmptyBlock* slot) {
  if (!slot) co_return;
  if (scrollRectEnsure) {
    const Completion<> shown;
    // The slot is scrolled into view before it grows, or its highlight could play outside the
    // strip.
    scrollRectEnsure->AutoScroll(shown, slot->Owner());
    co_await shown;
  }
  co_await slot->PlayStart(kRunningSlotScale);
}

Task CodingManager::Collect(RunStep step, Ref<EmptyBlock> slot) {
  TileMapItem* tile = TileAt(tileMapList, step.from);
  if (step.taken == ItemTaken::Nothing || !tile) {
    // Nothing to pick up: the slot stays highlighted for a second, so the child can see that the
    // block did run.
    co_await Seconds(1);
    co_await slot->PlayStart(1);
    co_return;
  }
  const bool target = step.taken == ItemTaken::Target;
  PlaySound(Sound(target ? CodingSound::TargetCollected : CodingSound::OtherCollected));
  roboController->Initialize();
  // The item's animation finishes before the robot reacts, with its get_item animation for the
  // right kind and `no` for another.
  co_await tile->PlayItemEatAnimation();
  co_await roboController->GetItem(target ? RoboAnimationName::get_item : RoboAnimationName::no);
  co_await slot->PlayStart(1);
}

Task CodingManager::FailureSequence(bool missesItems) {
  co_await Seconds(0.1f);
  if (startButton) startButton->SetInteractable(false);
  roboController->OnFailed();
  co_await Seconds(1);
  // The bubble and the tiles point out what was to be collected. Tiles of that kind take part
  // whether or not the robot emptied them in this run.
  if (missesItems) {
    ShowBubble();
    for (const Ref<TileMapItem>& tile : tileMapList) {
      if (tile && tile->tileType == map.itemKind) tile->Failed();
    }
  }
  // Together with the waits above, the failure is on show for 5.1 seconds before the board resets.
  co_await Seconds(4);
  HideBubble();
  ResetBoard();
  co_await Seconds(0.5f);
  // The stage starts again with the same program; this run ends here.
  currentCoroutine = StartTask(Ready());
}

void CodingManager::PlayStop() {
  // The run has to end before the reset, or it could go on moving the robot and the slots
  // afterwards.
  currentCoroutine.Stop();
  ResetBoard();
  SetRoutine(ReadyAfterStop());
}

Task CodingManager::ReadyAfterStop() {
  co_await Seconds(0.5f);
  GameReady();
}

// Puts robot, tiles and slot highlights back to the start of the stage. The blocks stay in their
// slots, so the child can correct the program instead of building it again.
void CodingManager::ResetBoard() {
  isPlay = false;
  HideBubble();
  // Makes the state differ from Off, so the call below is not skipped and the picture and the
  // tappable flag are really set.
  startBtnState = StartBtnState::Stop;
  SetStartButtonState(StartBtnState::Off);
  for (const Ref<TileMapItem>& tile : tileMapList) {
    if (tile) tile->Stop();
  }
  for (const Ref<EmptyBlock>& slot : emptyBlockList) {
    if (slot) slot->Stop();
  }
  roboCurrent = map.StartCell();
  if (roboController) {
    // Stopped before it is placed, so a walk still under way does not pull the robot off its start
    // cell.
    roboController->Stop();
    roboController->Owner().SetLocalPosition(RoboPlace(roboCurrent));
  }
}

void CodingManager::CodingDataCollection(std::string_view causefail, bool iscorrect,
                                         const std::vector<std::string>& answer) {
  RecordAnswer(CodingDataInfo{
      .answer = answer, .causeFail = std::string(causefail), .isCorrect = iscorrect});
}

void CodingManager::GameCheckState() {
  ++gamePlayCount;
  // After the last stage the timer stops at once, so the cheer and the outro add no time. With 3
  // stages the counts 1 and 2 go on and 3 ends the game.
  if (gamePlayCount >= gameMaxPlayCount && timer) timer->StopTimer();
  // Started apart from the run that called it, which ends now.
  currentCoroutine = StartTask(NextStage());
}

Task CodingManager::NextStage() {
  if (gamePlayCount < gameMaxPlayCount) {
    co_await Seconds(2);
    isPlay = false;
    // gamePlayCount has already been raised, so this loads the next map.
    if (!GameInitialize()) co_return;
    co_await Seconds(1);
    GameReady();
    co_return;
  }
  isPlay = false;
  // OnDestroy passes this on, which tells a finished exercise from one left early.
  isComplete = true;
  const int seconds = timer ? timer->CurrentTime() : 0;
  SequenceManager::S_Outro(std::vector{ExerciseTimer::FormatTime(seconds)}, kOutroDelay);
}

// The item bubble.

void CodingManager::ShowBubble() {
  // Removes an earlier bubble first, so one at most is on the board.
  HideBubble();
  if (!roboController || !rendererArea) return;
  const BubblePlace place = SpeechBubbleFor(roboCurrent);
  const auto bubble = Resources::Load<Template>(place.path);
  if (!bubble) return;
  Object& made = bubble->Instantiate(rendererArea.Get());
  made.name = "popup";
  const Object& robot = roboController->Owner();
  const Vec3 at = robot.LocalPosition();
  // For a robot 200 wide at x 100, the right side gives 200 and the left side gives 0.
  made.SetLocalPosition(Vec3(at.x + place.side * robot.Size().x, at.y, 0));
  made.SetLocalScale(Vec3(0));
  if (Object* grid = made.FindChild("Grid")) {
    const auto icon = Resources::Load<Template>(
        fmt::format("StemCoding_MapItem/Prefabs/Coding_popup_{}", map.itemKind));
    // One icon for each item that the map asks for; what has been collected already is not
    // subtracted.
    for (int i = 0; icon && i < map.itemMaxCount; ++i)
      icon->Instantiate(grid).SetLocalScale(Vec3(1));
  }
  Tweens::Scale(made, Vec3(1), 0.5f).WithEase(Ease::OutBack);
  roboItemPopup = &made;
}

void CodingManager::HideBubble() {
  if (roboItemPopup) roboItemPopup->Destroy();
  roboItemPopup = {};
}

// Leaving.

void CodingManager::OnClickBackButton() {
  if (backButton) backButton->GoBack();
}

// Runs when the child goes back, through the listener added in OnCreate: tasks and sounds end
// before the scene is gone.
void CodingManager::StopAll() {
  isPlay = false;
  StopAllTasks();
  SoundManager::AllStop();
}

void CodingManager::OnDestroy() {
  // isPlay is shared by the class, not kept per object, so it would otherwise stay set for the
  // next game.
  isPlay = false;
  StopAllTasks();
  SoundManager::AllStop();
  // isStarted also guarantees that the row was found, so reading its version is valid here.
  if (isStarted) RecordExerciseEnd(isComplete, masterDataInfo->Version);
  // Cleared just when it still points here, since another manager may have taken the place in the
  // meantime.
  if (_instance.Get() == this) _instance = {};
}

// Helpers.

Vec3 CodingManager::RoboPlace(GridCell cell) const {
  return Vec3(map.layout.RoboPosition(cell), 0);
}

std::string CodingManager::Sound(CodingSound sound) const {
  return CodingSoundPath(masterDataInfo->SoundResource, sound);
}

}  // namespace tesslo
