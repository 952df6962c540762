/*
 * Gives the engine a single call that registers its animation classes by type.
 */
#include "engine/anim/animator.h"
#include "engine/anim/motion.h"
#include "engine/core/register_classes.h"

namespace tesslo {

void RegisterAnimClasses() {
  RegisterClasses<AnimationClip, AnimatorController, Animator, Motion>();
}

}  // namespace tesslo
