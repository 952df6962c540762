#include "games/construction/construction_object.h"

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "games/construction/construction_manager.h"

namespace tesslo::Construction {
namespace {

/// Pixels that the pointer may move between press and release for the release to be a tap.
constexpr float kTapSlack = 0.1f;
constexpr std::string_view kTouchState = "touch";

bool IsFinishAllGame() {
  const ConstructionManager* manager = ConstructionManager::instance.Get();
  return manager && manager->IsFinishAllGame();
}

}  // namespace

void ConstructionObject::OnCreate() {
  for (Object* child : Owner().Children()) {
    anim = child->FindBelow<Animator>(Search::All);
    if (anim) break;
  }
  if (anim && overController) {
    anim->controller = overController;
    anim->Rebind();
  }
}

void ConstructionObject::OnPointerDown(const PointerEvent& event) {
  if (IsFinishAllGame()) return;
  if (anim && anim->CurrentState().name == kTouchState) return;
  isClick = true;
  clickPosition = event.position;
}

void ConstructionObject::OnClick(const PointerEvent& event) {
  if (!isClick) return;
  if (!anim) {
    Log::Warning("No animator in construction 3D object");
    return;
  }
  // A finger that moved was turning the model.
  if (glm::distance(event.position, clickPosition) > kTapSlack) return;
  Log::Info("Touch");
  anim->SetTrigger(std::string(kTouchState));
  if (auto* particles = Owner().FindBelow<ParticleSystem>()) particles->Play();
  isClick = false;
}

}  // namespace tesslo::Construction
