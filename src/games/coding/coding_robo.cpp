/*
 * Turns one program step into robot motion: a turn when the facing changes, then a walk to the
 * target, then a completion the caller can wait on. RoboMovePlay starts the chain, TurnEnd,
 * MovePlay and MoveEnd carry it on, and conveyor triggers restart the walk midway with another
 * duration. Item clips have a completion of their own. The links of the walk check isPlay, so once
 * a run is off the chain ends without firing.
 */
#include "games/coding/coding_robo.h"

#include "engine/anim/tween.h"
#include "engine/core/describe.h"
#include "games/coding/coding_sounds.h"
#include "games/coding/tile_map_item.h"
#include "shell/util/sound_shortcuts.h"
#include "shell/widgets/character_loader.h"

namespace tesslo {
namespace {

// Each time covers whatever distance is left. A robot that meets a conveyor after 1 of its 4
// seconds spreads the remaining 3/4 of the way over 6; leaving it 4 seconds later, it has 1/4 left
// and takes 2 more, 7 in all.
constexpr float kWalkSeconds = 4;
constexpr float kCarriedSeconds = 6;
constexpr float kAfterConveyorSeconds = 2;
constexpr float kBlockedPause = 2;

// Relies on the moving tile types standing next to each other in the enum.
bool IsConveyor(int tileType) {
  return tileType >= TileType::MOVING_VERTICAL_UP && tileType <= TileType::MOVING_HORIZONTAL_RIGHT;
}

}  // namespace

// The loader must already hold its figure: without a child roboModel is null, no clip events are
// heard, and turns are timed instead.
void CodingRoboController::SetCharacterInfo(Object& model, float size,
                                            std::vector<std::string> sound) {
  auto* loader = model.FindBelow<CharacterLoader>(Search::All);
  roboModel = loader && loader->Owner().ChildCount() > 0 ? &loader->Owner().Child(0) : nullptr;
  roboAnimator = loader ? loader->CharacterAnimator() : nullptr;
  if (roboModel) {
    if (auto* events = roboModel->Get<RoboClipEvents>()) {
      events->onTurnEnd.Add(this, [this](const std::string& value) { TurnEnd(value); });
      events->onItemEnd.Add(this, [this] {
        if (!isPlay()) return;
        Switch(animationName, false);
        itemDone_();
      });
    }
  }
  collider = Owner().Get<TriggerBox>();
  if (collider) {
    // A size of 10 gives a box of 2 by 1 with a y offset of -2.5.
    collider->offset = Vec2(0, -0.25f * size);
    collider->size = Vec2(0.2f * size, 0.1f * size);
  }
  soundEff = std::move(sound);
}

std::string CodingRoboController::Sound(int index) const {
  return CodingSoundPath(soundEff, static_cast<CodingSound>(index));
}

void CodingRoboController::Switch(const std::string& name, bool on) {
  if (roboAnimator && !name.empty()) roboAnimator->SetBool(name, on);
}

void CodingRoboController::TurnModel(float seconds) {
  if (!roboModel) return;
  const Vec3 facingNow(0, facing.rotationY, 0);
  if (seconds <= 0) return roboModel->SetLocalEuler(facingNow);
  // A turn that ends with no run on (a stop while the walk had not begun) faces the viewer again.
  Tweens::RotateLocal(*roboModel, facingNow, seconds).OnComplete([this] {
    if (!isPlay()) Initialize();
  });
}

// With no run on, the completion comes back unfired. A blocked step still turns the robot, but
// then pauses in place instead of walking.
Completion<> CodingRoboController::RoboMovePlay(roboDirection dir, Vec3 movePos, bool blocked) {
  stepDone_ = {};
  const Completion<> done = stepDone_;
  if (!isPlay()) return done;
  blocked_ = blocked;
  roboMovePos = Vec3(Vec2(movePos), 0);
  const std::optional<RoboTurn> turn = facing.TurnTo(dir);
  if (!turn) {
    TurnEnd("");
    return done;
  }
  // The enumerator's name doubles as the animator's flag, so renaming one breaks its clip.
  animationName = EnumName(turn->animation);
  Switch(animationName, true);
  TurnModel(turn->seconds);
  // A figure without the turn clips' events still walks on once it has turned.
  if (!roboModel || !roboModel->Get<RoboClipEvents>()) {
    // Copied because animationName may change before the timer ends.
    const std::string name = animationName;
    Tweens::Run(Owner(), turn->seconds, [](float) {}).OnComplete([this, name] { TurnEnd(name); });
  }
  return done;
}

void CodingRoboController::TurnEnd(const std::string& value) {
  if (!isPlay()) return;
  if (value == animationName) Switch(animationName, false);
  // The walk stops every tween of the scene, so the turn is finished by hand.
  TurnModel(0);
  animationName = EnumName(RoboAnimationName::walk);
  Switch(animationName, true);
  MovePlay(roboMovePos, kWalkSeconds);
}

void CodingRoboController::MovePlay(Vec3 pos, float time) {
  if (!isPlay()) return;
  // Whatever else moves in the scene gives way to the robot's walk.
  Tweens::KillInScene(Owner().OwnScene());
  if (blocked_) {
    PlaySound(Sound(static_cast<int>(CodingSound::StepBlocked)));
    Tweens::Run(Owner(), kBlockedPause, [](float) {}).OnComplete([this] { MoveEnd(); });
    return;
  }
  Tweens::MoveLocal(Owner(), pos, time).WithEase(Ease::Linear).OnComplete([this] { MoveEnd(); });
}

void CodingRoboController::MoveEnd() {
  if (!isPlay()) return;
  // Lowered before the completion fires, since whoever waits may start the next step and change
  // animationName.
  Switch(animationName, false);
  stepDone_();
}

void CodingRoboController::OnTriggerEnter(TriggerBox& other) {
  auto* tile = other.Owner().Get<TileMapItem>();
  if (!tile) return;
  // Noted before the checks, so the last tile touched is known even when it is no conveyor or no
  // run is on.
  touchedTile = tile;
  if (!isPlay() || blocked_ || !IsConveyor(tile->tileType) || !Tweens::IsTweening(Owner())) return;
  onConveyor_ = true;
  OnConveyorEntered();
  // animationName keeps the walk's name while the robot is carried, so OnTriggerExit can raise the
  // same flag again.
  Switch(animationName, false);
  MovePlay(roboMovePos, kCarriedSeconds);
}

void CodingRoboController::OnTriggerExit(TriggerBox* other) {
  if (!onConveyor_ || !other || !other->Owner().Get<TileMapItem>()) return;
  if (!IsConveyor(other->Owner().Get<TileMapItem>()->tileType)) return;
  // Cleared ahead of the run check, so a stopped run doesn't leave it set.
  onConveyor_ = false;
  if (!isPlay() || blocked_ || !Tweens::IsTweening(Owner())) return;
  Switch(animationName, true);
  MovePlay(roboMovePos, kAfterConveyorSeconds);
}

// animationName must be set here because the clip's end event lowers the flag by that name. A
// figure without clip events completes at once.
Completion<> CodingRoboController::GetItem(RoboAnimationName name) {
  itemDone_ = {};
  const Completion<> done = itemDone_;
  const CodingSound sound =
      name == RoboAnimationName::no ? CodingSound::NoClip : CodingSound::GetItemClip;
  PlaySound(Sound(static_cast<int>(sound)));
  animationName = EnumName(name);
  Switch(animationName, true);
  if (!roboModel || !roboModel->Get<RoboClipEvents>()) done();
  return done;
}

void CodingRoboController::Initialize() {
  facing.Initialize();
  if (roboModel) roboModel->SetLocalRotation(kNoRotation);
}

void CodingRoboController::OnSuccess() {
  Initialize();
  Switch(EnumName(RoboAnimationName::cheer), true);
  PlaySound(Sound(static_cast<int>(CodingSound::Success)));
}

void CodingRoboController::OnFailed() {
  Initialize();
  Switch(EnumName(RoboAnimationName::fail), true);
  // Resolved now so that the callback holds only a string and not this controller.
  const std::string after = Sound(static_cast<int>(CodingSound::AfterFailure));
  PlaySound(Sound(static_cast<int>(CodingSound::RunFailed)), false, 0,
            [after] { PlaySound(after); });
}

// Lowers every flag, since OnSuccess and OnFailed raise theirs without noting it in animationName.
// The tweens go before Initialize, or a running turn would rotate the model away again.
void CodingRoboController::Stop() {
  for (const EnumEntry& entry : EnumEntries(RoboAnimationName{})) {
    Switch(std::string(entry.name), false);
  }
  animationName.clear();
  Tweens::Kill(Owner());
  if (roboModel) Tweens::Kill(*roboModel);
  onConveyor_ = false;
  blocked_ = false;
  Initialize();
}

}  // namespace tesslo
