#include "engine/ui/raw_image.h"

#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"

namespace tesslo {

float RawImage::PreferredSize(Axis axis) {
  return texture ? std::abs(texture->Size()[axis] * uvRect.Size()[axis]) : 0;
}

void RawImage::Draw(DrawList& list, const Mat4& pose, Color tint) {
  if (HasEffects()) return Graphic::Draw(list, pose, tint);
  list.AddQuad(pose, Owner().LocalRect(), color * tint, MeshPaint(), uvRect);
}

void RawImage::BuildMesh(VertexStream& vertices) {
  AppendQuad(vertices, Owner().LocalRect(), uvRect, color);
}

std::optional<Vec2> ScreenToTexture(const Texture& texture, Vec2 screenPoint) {
  std::optional<Vec2> found;
  for (const RawImage* image : Scenes::FindAll<RawImage>()) {
    if (image->texture.get() != &texture || !image->IsActive()) continue;
    const Object& owner = image->Owner();
    const std::optional<Vec2> local = ScreenToLocal(owner, screenPoint, CameraOf(owner));
    const Rect& rect = owner.LocalRect();
    if (!local || !rect.Contains(*local)) continue;
    const Vec2 uv = image->uvRect.At((*local - rect.Min()) / rect.Size());
    found = uv * texture.Size();
  }
  return found;
}

std::optional<Vec2> ScreenToCamera(const Camera& camera, Vec2 screenPoint) {
  if (!camera.targetTexture) return screenPoint;
  return ScreenToTexture(*camera.targetTexture, screenPoint);
}

}  // namespace tesslo
