/*
 * Registers the renderer's asset and component classes in one call, and gives Assets the function
 * that decodes textures, filed under the texture's asset type.
 */
#include "engine/assets/assets.h"
#include "engine/core/register_classes.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace tesslo {

void RegisterRenderClasses() {
  RegisterClasses<Sprite, Material, RenderTexture, Mesh>();
  RegisterClasses<Camera, Light, SpriteRenderer, MeshRenderer, SkinnedMeshRenderer>();
  RegisterClasses<ParticleSystem>();
  Assets::AddDecoder(Texture::kAssetType, Texture::Decode);
}

}  // namespace tesslo
