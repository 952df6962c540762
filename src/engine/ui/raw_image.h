/// Shows a texture, or a part of it, over its object's rectangle: a video, a page, a camera's view.
#pragma once

#include "engine/ui/graphic.h"

namespace tesslo {

class Camera;

class RawImage : public Graphic {
 public:
  enum class Fit {
    /// `uvRect` fills the rectangle.
    Stretch,
    /// Fills the rectangle in the proportions of `uvRect` on the texture; what sticks out on two
    /// opposite sides is cut off, as much on each.
    Cover,
  };
  TESSLO_DESCRIBE_NESTED_ENUM(Fit, Stretch, Cover)

  float PreferredSize(Axis axis) override;
  void Draw(DrawList& list, const Mat4& pose, Color tint) override;
  /// The part of the texture that shows in the rectangle.
  Rect ShownUv() const;

  /// Without one it shows plain colour.
  std::shared_ptr<Texture> texture;
  Rect uvRect = DrawList::kWholeTexture;
  Fit fit = Fit::Stretch;

  TESSLO_DESCRIBE(RawImage, (Graphic), texture, uvRect, fit)

 protected:
  void BuildMesh(VertexStream& vertices) override;
  void AddInputs(Fingerprint& inputs) override;
  Paint MeshPaint() const override { return {texture.get(), material.get()}; }
};

/// Where a point of the screen falls in the pixels of `texture`, from its lower left, through the
/// last shown raw image that shows it there: the way to reach what a camera films into a texture.
/// None when no such image lies under the point.
std::optional<Vec2> ScreenToTexture(const Texture& texture, Vec2 screenPoint);
/// Where a point of the screen falls in the pixels of `camera`: the point itself, or for one that
/// films into a texture, through the image that shows it.
std::optional<Vec2> ScreenToCamera(const Camera& camera, Vec2 screenPoint);

}  // namespace tesslo
