/*
 * Moves a numbered balloon through waiting, rising, hanging and flying off, by switching its
 * motion flag, collider, drawing and speed. Init attaches the model and leaves the balloon hidden;
 * StartMove then lets OnUpdate carry it until the manager, told of the top or a tap, decides what
 * follows.
 */
#include "games/balloon/balloon.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/strings.h"
#include "games/balloon/balloon_pop_manager.h"

namespace tesslo::TessloExercise {
namespace {

constexpr int kIdleStates = 3;
constexpr char kExplosion[] = "Explosion";
/// A wrongly tapped balloon jumps this far aside before it flies off.
constexpr float kFailedJump = 1;

}  // namespace

void Balloon::OnCreate() {
  manager = Scenes::Find<TessloExerciseBalloon::AbstractBalloonPopManager>(Search::All);
  myCollider = Owner().FindBelow<Collider>(Search::All);
  particle = Owner().FindBelow<ParticleSystem>(Search::All);
}

void Balloon::Init(int index) {
  numberIndex = index;
  Object& holder = animator ? animator->Owner() : Owner();
  // The cast turns a negative index into a huge one, so the same test refuses it.
  if (static_cast<size_t>(index) < balloons.size() && balloons[index]) {
    model = &balloons[index]->Instantiate(&holder);
  } else {
    Log::Error("The balloon has no model for the number {}", index + 1);
  }
  DrawSpeed();
  // Comes after the model is set, since hiding acts on the model's drawings.
  StopMove();
  if (!particle || static_cast<size_t>(index) >= balloonColors.size()) return;
  for (ParticleSystem* burst : particle->Owner().AllBelow<ParticleSystem>(Search::All)) {
    if (!Contains(burst->Owner().name, kExplosion)) continue;
    burst->startColor = balloonColors[index];
    burst->startColor.blend = false;
  }
}

void Balloon::DrawSpeed() { speed = Random::Float(minSpeed, maxSpeed); }

void Balloon::SetShown(bool isShown) {
  if (!model) return;
  for (Drawable* drawing : model->AllBelow<Drawable>(Search::All)) drawing->SetEnabled(isShown);
}

// Leaves position and speed as they are: after Failed, a new launch keeps `failedSpeed` unless
// DrawSpeed is called.
void Balloon::StopMove() {
  isMoving = false;
  if (myCollider) myCollider->SetEnabled(false);
  SetShown(false);
}

void Balloon::StartMove() {
  isMoving = true;
  if (myCollider) myCollider->SetEnabled(true);
  SetShown(true);
  if (!animator) return;
  animator->SetInteger("idleState", Random::Int(0, kIdleStates));
  animator->SetTrigger("idleChange");
}

// The motion flag is left alone, so a rising balloon goes on through OnUpdate at the new speed.
void Balloon::Failed() {
  if (animator) animator->SetTrigger("failed");
  if (myCollider) myCollider->SetEnabled(false);
  speed = failedSpeed;
  Owner().SetLocalPosition(Owner().LocalPosition() + Vec3(0, kFailedJump, 0));
}

void Balloon::SetPositionAsPercentage(float percent) {
  const Vec3 place = Owner().LocalPosition();
  // With `topZPos` at -5, 50 percent gives a local z of -2.5.
  Owner().SetLocalPosition({place.x, place.y, percent * 0.01f * topZPos});
  StartMove();
  // StartMove has just enabled the collider, so this must follow it. The balloon still counts as
  // moving, but at speed 0.
  if (myCollider) myCollider->SetEnabled(false);
  speed = 0;
}

void Balloon::Hold() {
  isMoving = false;
  if (myCollider) myCollider->SetEnabled(false);
}

void Balloon::OnUpdate() {
  if (!isMoving) return;
  if (Owner().LocalPosition().z < topZPos) {
    // Repeats in each update until the balloon is stopped or moved back.
    if (manager) manager->BalloonReachedTop(*this);
    return;
  }
  // The world direction of the balloon's own -z axis. Normalizing removes its scale from the
  // speed, and a length of zero would have no direction.
  const Vec3 rise = Owner().ToWorld(Vec3(0, 0, -1)) - Owner().WorldPosition();
  if (glm::length(rise) == 0) return;
  Owner().SetWorldPosition(Owner().WorldPosition() + glm::normalize(rise) * speed * Clock::Delta());
}

void Balloon::OnClick(const PointerEvent&) {
  if (manager) manager->OnClickBalloon(*this);
}

}  // namespace tesslo::TessloExercise
