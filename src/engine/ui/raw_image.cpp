#include "engine/ui/raw_image.h"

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

}  // namespace tesslo
