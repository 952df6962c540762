/// Text in its object's rectangle; TextStyle has the fields for size, alignment and wrapping. What
/// does not fit spills over the edges. Its mesh has six vertices for each visible character.
#pragma once

#include "engine/text/glyph_atlas.h"
#include "engine/ui/graphic.h"

namespace tesslo {

class Camera;

class Text : public Graphic, public TextStyle {
 public:
  struct Mark {
    Rect rect;
    Color color;
  };

  void SetText(const std::string& value) { text = value; }
  /// For the present text, style and rectangle, in the object's own space; also while inactive.
  const TextLayout& CurrentLayout();
  /// The width without wrapping, and the height when wrapped to the present width; both at the
  /// full font size.
  float PreferredSize(Axis axis) override;
  float PreferredHeight() { return PreferredSize(kVertical); }

  void Draw(DrawList& list, const Mat4& pose, Color tint) override;

  std::string text;
  /// Plain rectangles under the characters, such as a caret.
  std::vector<Mark> marks;

  TESSLO_DESCRIBE(Text, (Graphic, TextStyle), text, SetText)

 protected:
  void BuildMesh(VertexStream& vertices) override;
  void AddInputs(Fingerprint& inputs) override;
  Paint MeshPaint() const override { return {glyphs_.texture.get(), material.get()}; }

 private:
  struct CachedLayout {
    const TextLayout& For(const std::string& newText, const TextStyle& newStyle, Rect newBox);

    std::string text;
    TextStyle style;
    Rect box;
    TextLayout layout;
    int revision = 0;
  };

  /// The pixels to a unit that the canvas gives a text which is not scaled.
  float UsualScale() const;
  void FollowScale(float scale);

  CachedLayout shown_;
  CachedLayout preferred_[2];
  GlyphMesh glyphs_;
  Fingerprint glyphsBuiltFrom_;
  /// Pixels to a unit: what the glyphs are rasterised for, and what they were last drawn at.
  float rasterScale_ = 0;
  float drawnScale_ = 0;
  int64_t scaleChangedInFrame_ = 0;
  Vec2 drawnAt_{0};
};

}  // namespace tesslo
