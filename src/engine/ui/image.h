/// Shows a sprite in its object's rectangle, or without one a plain colour.
#pragma once

#include "engine/ui/graphic.h"

namespace tesslo {

class Image : public Graphic {
 public:
  enum class Fit {
    /// Fills the rectangle. A sprite's border keeps its size.
    Stretch,
    /// As large as fits, in its own proportions.
    Contain,
    /// Fills the rectangle in its own proportions; what sticks out is cut off.
    Cover,
  };
  TESSLO_DESCRIBE_NESTED_ENUM(Fit, Stretch, Contain, Cover)

  /// Where the part that `fillAmount` shows grows from.
  enum class Fill { Left, Right, Bottom, Top };
  TESSLO_DESCRIBE_NESTED_ENUM(Fill, Left, Right, Bottom, Top)

  /// Gives the object the size of the sprite.
  void SetNativeSize();
  /// None draws a plain quad. A control on the object may show another in its place.
  const Sprite* ShownSprite() const;
  /// Where the whole sprite lies, in the object's space.
  Rect SpriteRect() const;
  /// `borderScale` where it applies, else zero.
  float BorderScale() const { return fit == Fit::Stretch ? borderScale : 0; }

  float PreferredSize(Axis axis) override;
  void Draw(DrawList& list, const Mat4& pose, Color tint) override;

  std::shared_ptr<Sprite> sprite;
  Fit fit = Fit::Stretch;
  /// Scales a stretched sprite's border; zero stretches it with the rest.
  float borderScale = 1;
  Fill fill = Fill::Left;
  float fillAmount = 1;

  TESSLO_DESCRIBE(Image, (Graphic), sprite, fit, borderScale, fill, fillAmount, SetNativeSize)

 protected:
  void BuildMesh(VertexStream& vertices) override;
  void AddInputs(Fingerprint& inputs) override;
  Paint MeshPaint() const override;

 private:
  /// The part of the texture that lies within the object's rectangle.
  Rect CoverUv() const;
};

}  // namespace tesslo
