#include "engine/ui/text.h"

#include "engine/core/clock.h"
#include "engine/ui/canvas.h"

namespace tesslo {
namespace {

/// Glyphs are rasterised anew only once the scale has come to rest, so never during a tween.
constexpr int kFramesToSettle = 6;
constexpr float kScaleTolerance = 0.002f;
/// A text that rests at a small scale is probably about to grow.
constexpr float kSmallestShareOfUsual = 0.5f;
constexpr float kUsualPixelSizeInWorld = 40;

bool Differ(float a, float b) { return std::abs(a - b) > kScaleTolerance * b; }

}  // namespace

const TextLayout& Text::CachedLayout::For(const std::string& newText, const TextStyle& newStyle,
                                          Rect newBox) {
  if (revision > 0 && newBox == box && newStyle == style && newText == text) return layout;
  layout = LayOutText(newText, newStyle, newBox);
  text = newText;
  style = newStyle;
  box = newBox;
  ++revision;
  return layout;
}

const TextLayout& Text::CurrentLayout() { return shown_.For(text, *this, Owner().LocalRect()); }

float Text::PreferredSize(Axis axis) {
  TextStyle style = *this;
  style.shrinkToFit = false;
  style.wrap = wrap && axis == kVertical;
  const Rect box{.width = style.wrap ? Owner().Size().x : 0};
  return preferred_[axis].For(text, style, box).size[axis];
}

void Text::AddInputs(Fingerprint& inputs) {
  CurrentLayout();
  if (rasterScale_ == 0) rasterScale_ = UsualScale();
  inputs.Add(shown_.revision, rasterScale_);
}

void Text::BuildMesh(VertexStream& vertices) {
  // A fade rebuilds the mesh in every frame, but needs no look at the atlas.
  Fingerprint inputs;
  Text::AddInputs(inputs);
  if (inputs != glyphsBuiltFrom_) glyphs_ = GlyphAtlas::Build(shown_.layout, rasterScale_);
  glyphsBuiltFrom_ = std::move(inputs);

  vertices = glyphs_.vertices;
  const Color shown = ShownColor();
  for (size_t i = 0; i < vertices.size(); ++i) {
    const auto& tagged = shown_.layout.glyphs[i / GlyphMesh::kVerticesPerGlyph].color;
    vertices[i].color = tagged ? tagged->WithAlpha(tagged->a * shown.a) : shown;
  }
}

float Text::UsualScale() const {
  const Canvas* canvas = OwnCanvas();
  if (canvas && canvas->Root().mode != Canvas::Mode::World) return canvas->ScaleFactor();
  return kUsualPixelSizeInWorld / std::max(fontSize, 1.0f);
}

void Text::FollowScale(float scale) {
  if (!std::isfinite(scale)) return;
  if (rasterScale_ == 0) rasterScale_ = std::max(scale, UsualScale());
  if (Differ(scale, drawnScale_)) {
    drawnScale_ = scale;
    scaleChangedInFrame_ = Clock::Frame();
  }
  if (Clock::Frame() - scaleChangedInFrame_ < kFramesToSettle || !Differ(scale, rasterScale_)) {
    return;
  }
  rasterScale_ = std::max(scale, UsualScale() * kSmallestShareOfUsual);
}

void Text::Draw(DrawList& list, const Mat4& pose, Color tint) {
  for (const Mark& mark : marks) list.AddQuad(pose, mark.rect, mark.color * tint);
  if (text.empty()) return;

  // Measured over a long way, since the difference of two screen points is coarse.
  constexpr float kSpan = 64;
  const Camera* camera = CameraOf(Owner());
  const Vec2 origin = WorldToScreen(pose[3], camera);
  const Vec2 up = (WorldToScreen(Apply(pose, {0, kSpan, 0}), camera) - origin) / kSpan;
  FollowScale(glm::length(up));

  // Upright text at rest sits on whole pixels; moving text glides.
  Mat4 snapped = pose;
  if (std::exchange(drawnAt_, origin) == origin && !Differ(up.y, rasterScale_)) {
    snapped[3] = pose * Vec4((glm::round(origin) - origin) / rasterScale_, 0, 1);
  }
  Graphic::Draw(list, snapped, tint);
}

}  // namespace tesslo
