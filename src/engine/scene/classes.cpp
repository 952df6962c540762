/*
 * Registers Object and gives both of Template's asset types one decoder, so scenes are decoded as
 * templates are.
 */
#include "engine/assets/assets.h"
#include "engine/core/register_classes.h"
#include "engine/scene/template.h"

namespace tesslo {

void RegisterSceneClasses() {
  RegisterClasses<Object>();
  Assets::AddDecoder(Template::kAssetType, Template::Decode);
  Assets::AddDecoder(Template::kSceneType, Template::Decode);
}

}  // namespace tesslo
