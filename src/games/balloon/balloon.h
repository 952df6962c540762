/// A balloon that carries a number up its lane. It waits unseen at the foot, rises when launched,
/// hangs still for the tutorial, flies off fast when tapped wrongly, and bursts when popped. It
/// tells its manager when it reaches the top and when it is tapped.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/gradient.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_listeners.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scenes.h"
#include "engine/scene/template.h"

namespace tesslo::TessloExerciseBalloon {
class AbstractBalloonPopManager;
}

namespace tesslo::TessloExercise {

class Balloon : public Component, public ClickListener {
 public:
  /// Dresses the balloon in the model of that number and leaves it waiting.
  void Init(int numberIndex);
  void StartMove();
  void StopMove();
  void Failed();
  /// Hangs still and seen at that share of the rise, out of reach of taps.
  void SetPositionAsPercentage(float percent);
  void DrawSpeed();
  /// Stays where it is, seen but out of reach, while it swells and bursts; only its pop sends it
  /// back down.
  void Hold();

  int NumberIndex() const { return numberIndex; }
  Collider* MyCollider() const { return myCollider.Get(); }
  ParticleSystem* Particle() const { return particle.Get(); }

  /// The local z at which a rising balloon has reached the top.
  float topZPos = -5;
  float minSpeed = 0.005f;
  float maxSpeed = 0.01f;
  float failedSpeed = 1;
  /// One number model per number index.
  std::vector<std::shared_ptr<Template>> balloons;
  /// One colour set per number index, for the burst.
  std::vector<Gradient> balloonColors;
  /// In world units a second.
  float speed = 0.001f;
  Ref<Animator> animator;

  TESSLO_DESCRIBE(Balloon, (Component), topZPos, minSpeed, maxSpeed, failedSpeed, balloons,
                  balloonColors, animator, StartMove, StopMove, Failed)

 private:
  void OnCreate() override;
  void OnUpdate() override;
  void OnClick(const PointerEvent&) override;

  /// The model's own drawing, not the burst.
  void SetShown(bool isShown);

  Ref<TessloExerciseBalloon::AbstractBalloonPopManager> manager;
  Ref<Collider> myCollider;
  Ref<ParticleSystem> particle;
  Ref<Object> model;
  int numberIndex = 0;
  bool isMoving = false;
};

}  // namespace tesslo::TessloExercise
