/*
 * Registers the scene picture's four component types with the engine in one call.
 */
#include "engine/core/register_classes.h"
#include "games/scene/stem_scene_manager.h"

namespace tesslo {

void RegisterScenePictureClasses() {
  RegisterClasses<Scene3DObject, SceneObject, SceneStageManager, StemSceneManager>();
}

}  // namespace tesslo
