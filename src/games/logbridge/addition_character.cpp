/*
 * Moves the walker between the bridge's stops and gives it its animations and sounds.
 * GoNextPosition alone changes currentPositionIndex; InitPositions uses it for the walk-in and
 * CorrectAnswer twice, for the crossing and the exit. The index keeps the stop being left until
 * the leg is over, so the walking flag is needed to tell whether the walker really stands there.
 * Footsteps and laugh share the manager's voice source, which makes their order matter.
 */
#include "games/logbridge/addition_character.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "games/logbridge/addition_game_manager.h"
#include "shell/sound_manager.h"
#include "shell/util/sound_shortcuts.h"

namespace tesslo::TessloExerciseLogBridge {
namespace {

constexpr float kWalkSpeed = 3;
constexpr float kArrived = 0.1f;
constexpr float kCheering = 3.8f;
constexpr float kWonderAfter = 7;
constexpr float kWonderSpread = 0.1f;
constexpr float kTurnSpeed = 90;
constexpr float kFacingRight = 90;

}  // namespace

void AdditionCharacter::OnCreate() {
  if (!anim) anim = Owner().Get<Animator>();
}

void AdditionCharacter::InitPositions(bool goNextPos) {
  if (const AdditionGameManager* manager = AdditionGameManager::Instance();
      manager && manager->bridge) {
    positions = manager->bridge->GetPostionObjects();
  }
  if (!goNextPos) return;
  // The callback opens the groups to the pointer on arrival. With fewer than two stops it runs at
  // once, so a bridge without stops does not leave canClick closed.
  StartTask(GoNextPosition([] {
    if (AdditionGameManager* manager = AdditionGameManager::Instance()) manager->canClick = true;
  }));
}

Task AdditionCharacter::GoNextPosition(Action onFinish) {
  const int stops = static_cast<int>(positions.size());
  if (stops < 2) {
    if (onFinish) onFinish();
    co_return;
  }
  // From the last stop the walk restarts at the first: with four stops, index 3 becomes 0, the
  // walker is put on stop 0 and walks to stop 1.
  if (currentPositionIndex + 1 >= stops) currentPositionIndex = 0;
  walking = true;
  SetAnimationState(AniState::Walk);
  PlayWalkSound();
  // The previous leg may have ended up to kArrived short, so this one starts from the exact stop.
  if (positions[currentPositionIndex]) {
    Owner().SetWorldPosition(positions[currentPositionIndex]->WorldPosition());
  }
  const Ref<Object> next = positions[currentPositionIndex + 1];
  while (next && glm::distance(Owner().WorldPosition(), next->WorldPosition()) > kArrived) {
    const Vec3 at = Owner().WorldPosition();
    const Vec3 toward = next->WorldPosition() - at;
    const float step = std::min(kWalkSpeed * Clock::Delta(), glm::length(toward));
    Owner().SetWorldPosition(at + glm::normalize(toward) * step);
    co_await NextFrame();
  }
  ++currentPositionIndex;
  walking = false;
  SetAnimationState(AniState::Idle);
  SoundManager::Stop(AdditionGameManager::kVoiceSource);
  if (onFinish) onFinish();
}

void AdditionCharacter::PlayWalkSound() {
  const AdditionGameManager* manager = AdditionGameManager::Instance();
  if (!manager || !manager->GameInfo()) return;
  const auto stop = static_cast<PositionName>(currentPositionIndex);
  if (stop == PositionName::End) return;
  const MasterInfoTesslo2StemAddition& row = *manager->GameInfo();
  // The index is still the stop being left, so BeforeBridge means the steps across the bridge.
  const std::string& loop =
      stop == PositionName::BeforeBridge ? row.WuzzWalkAudio2 : row.WuzzWalkAudio1;
  PlaySound(loop, true, AdditionGameManager::kVoiceSource);
}

void AdditionCharacter::SetAnimationState(AniState state) {
  if (!anim) return;
  switch (state) {
    case AniState::Idle: anim->SetTrigger("idle"); break;
    case AniState::Walk: anim->SetTrigger("walk"); break;
    case AniState::Wonder: anim->SetTrigger("wonder"); break;
    case AniState::Good: {
      // CorrectAnswer comes here right after GoNextPosition has triggered idle, so that trigger
      // and a pending wonder are cleared before the cheer is set.
      anim->ResetTrigger("wonder");
      anim->ResetTrigger("idle");
      int pick = Random::Int(0, 2);
      if (const AdditionGameManager* manager = AdditionGameManager::Instance();
          manager && manager->gameType == GameType::Bridge) {
        // In the Bridge type the first round, count 0, gets "good" and later rounds get "good2".
        pick = manager->CurrentGameCount();
      }
      anim->SetTrigger(pick != 0 ? "good2" : "good");
      break;
    }
  }
}

Task AdditionCharacter::CorrectAnswer(Action onFinish) {
  co_await GoNextPosition({});
  SetAnimationState(AniState::Good);
  if (const AdditionGameManager* manager = AdditionGameManager::Instance();
      manager && manager->GameInfo()) {
    // Has to follow the walk, because GoNextPosition stops the voice source when it arrives.
    PlaySound(manager->GameInfo()->WuzzEndLaughter, false, AdditionGameManager::kVoiceSource);
  }
  co_await Seconds(kCheering);
  co_await GoNextPosition({});
  if (onFinish) onFinish();
}

Task AdditionCharacter::TurnCharacter(bool right) {
  const float target = right ? kFacingRight : 0;
  SetAnimationState(AniState::Walk);
  for (;;) {
    const float yaw = Owner().LocalEuler().y;
    const float left = target - yaw;
    if (std::abs(left) < 0.5f) break;
    // The angle left is signed: from yaw 30 to target 0 it is -30, and a frame of 0.1 s turns 9
    // degrees, to 21.
    const float step = std::min(kTurnSpeed * Clock::Delta(), std::abs(left));
    Owner().SetLocalEuler(Vec3(0, yaw + std::copysign(step, left), 0));
    co_await NextFrame();
  }
}

void AdditionCharacter::OnUpdate() {
  const AdditionGameManager* manager = AdditionGameManager::Instance();
  if (!manager || manager->correct || walking ||
      currentPositionIndex != static_cast<int>(PositionName::BeforeBridge)) {
    return;
  }
  // Zero means that no delay has been drawn; a new one of about 7 to 7.1 s is drawn after each
  // wonder. The return above pauses fTime without clearing it.
  if (ranTime == 0) ranTime = Random::Float(kWonderAfter, kWonderAfter + kWonderSpread);
  fTime += Clock::Delta();
  if (fTime <= ranTime) return;
  SetAnimationState(AniState::Wonder);
  fTime = 0;
  ranTime = 0;
}

}  // namespace tesslo::TessloExerciseLogBridge
