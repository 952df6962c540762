/*
 * Draws a textured rectangle and maps screen points back into the texture's pixels. Drawing and
 * the reverse mapping both take the visible part from ShownUv, so a point that ScreenToTexture
 * finds agrees with the picture even when Cover crops it.
 */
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
  list.AddQuad(pose, Owner().LocalRect(), ShownColor() * tint, MeshPaint(), ShownUv());
}

Rect RawImage::ShownUv() const {
  if (fit == Fit::Stretch || !texture) return uvRect;
  const Vec2 rect = Owner().LocalRect().Size();
  const Vec2 picture = glm::abs(texture->Size() * uvRect.Size());
  // A zero side would lead to a division by zero below.
  if (std::min({rect.x, rect.y, picture.x, picture.y}) <= 0) return uvRect;
  const Vec2 ratio = rect / picture;
  // The axis that needs the larger enlargement shows in full. A 200 x 100 rectangle with a 100 x
  // 100 picture has ratio (2, 1), shown (1, 0.5) and margin (0, 0.25), so the middle half of the
  // height remains.
  const Vec2 shown = ratio / std::max(ratio.x, ratio.y);
  const Vec2 margin = (Vec2(1) - shown) / 2.0f;
  return Rect::Between(uvRect.At(margin), uvRect.At(Vec2(1) - margin));
}

void RawImage::BuildMesh(VertexStream& vertices) {
  AppendQuad(vertices, Owner().LocalRect(), ShownUv(), ShownColor());
}

void RawImage::AddInputs(Fingerprint& inputs) {
  inputs.Add(uvRect, fit);
  // Only Cover makes the mesh's uv depend on the texture's size.
  if (fit == Fit::Cover && texture) inputs.Add(texture->Size());
}

std::optional<Vec2> ScreenToTexture(const Texture& texture, Vec2 screenPoint) {
  std::optional<Vec2> found;
  for (const RawImage* image : Scenes::FindAll<RawImage>()) {
    if (image->texture.get() != &texture || !image->IsActive()) continue;
    const Object& owner = image->Owner();
    const std::optional<Vec2> local = ScreenToLocal(owner, screenPoint, CameraOf(owner));
    const Rect& rect = owner.LocalRect();
    if (!local || !rect.Contains(*local)) continue;
    const Vec2 uv = image->ShownUv().At((*local - rect.Min()) / rect.Size());
    // The loop goes on, so a later match replaces this one.
    found = uv * texture.Size();
  }
  return found;
}

std::optional<Vec2> ScreenToCamera(const Camera& camera, Vec2 screenPoint) {
  if (!camera.targetTexture) return screenPoint;
  return ScreenToTexture(*camera.targetTexture, screenPoint);
}

}  // namespace tesslo
