/*
 * Draws a tree of layers into one image that is used again for each frame. The constructor renders
 * the drawings to surfaces of their own; Paint then clears the image, walks the tree and places
 * those surfaces as the given time asks. They are found by their layer's address, so the stage
 * must outlive the painter and its layers must stay where they are.
 */
#include "tools/pack/video/frame_painter.h"

#include <cairo.h>

#include "tools/pack/pictures/svg_painter.h"

namespace tesslo {
namespace {

constexpr float kStageHeight = 720;
/// Anything smaller is not seen, and Cairo refuses a scale of zero.
constexpr float kSmallestScale = 0.001f;

std::shared_ptr<cairo_surface_t> MakeSurface(cairo_format_t format, glm::ivec2 size) {
  return {cairo_image_surface_create(format, size.x, size.y), cairo_surface_destroy};
}

std::shared_ptr<cairo_t> MakeContext(const std::shared_ptr<cairo_surface_t>& surface) {
  return {cairo_create(surface.get()), cairo_destroy};
}

}  // namespace

FramePainter::FramePainter(const VideoLayer& stage, glm::ivec2 pixels)
    : stage_(stage),
      pixels_(pixels),
      pixelsPerUnit_(static_cast<float>(pixels.y) / kStageHeight),
      frame_(MakeSurface(CAIRO_FORMAT_RGB24, pixels)) {
  Prepare(stage, pixelsPerUnit_);
}

// `scale` is in pixels per unit and is multiplied down the tree, so that a picture has enough
// pixels for the largest scale among its keys. With 1.5 from above, a layer whose keys reach 2 is
// drawn at 3.
void FramePainter::Prepare(const VideoLayer& layer, float scale) {
  scale *= layer.LargestScale();
  if (layer.drawing) {
    Drawing drawing = *layer.drawing;
    drawing.scale = scale;
    pictures_[&layer] = MakeSurface(CAIRO_FORMAT_ARGB32, drawing.Pixels());
    PaintSvg(drawing, pictures_[&layer].get());
  }
  for (const VideoLayer& child : layer.layers) Prepare(child, scale);
}

std::string_view FramePainter::Paint(double time) {
  const std::shared_ptr<cairo_t> context = MakeContext(frame_);
  cairo_set_source_rgb(context.get(), 1, 1, 1);
  cairo_paint(context.get());
  cairo_translate(context.get(), pixels_.x / 2.0, pixels_.y / 2.0);
  cairo_scale(context.get(), pixelsPerUnit_, pixelsPerUnit_);
  PaintLayer(context.get(), stage_, time);
  // Cairo may hold drawing back, so it must be flushed before the bytes are read.
  cairo_surface_flush(frame_.get());
  return {reinterpret_cast<const char*>(cairo_image_surface_get_data(frame_.get())),
          static_cast<size_t>(cairo_image_surface_get_stride(frame_.get())) * pixels_.y};
}

void FramePainter::PaintLayer(cairo_t* context, const VideoLayer& layer, double time) const {
  // `end` is excluded, so one layer can take over at the moment another ends. Children count from
  // this layer's start: 1 inside a layer that starts at 2 means 3.
  if (time < layer.start || time >= layer.end) return;
  time -= layer.start;
  const Vec2 position = layer.ValueAt(VideoLayer::Position, time);
  const Vec2 scale = layer.ValueAt(VideoLayer::Scale, time);
  const float alpha = layer.ValueAt(VideoLayer::Alpha, time).x;
  if (alpha <= 0 || std::min(std::abs(scale.x), std::abs(scale.y)) < kSmallestScale) return;

  cairo_save(context);
  // Cairo's y points down.
  cairo_translate(context, position.x, -position.y);
  cairo_rotate(context, -Radians(layer.ValueAt(VideoLayer::Rotation, time).x));
  cairo_scale(context, scale.x, scale.y);
  // Grouped, the layer and its children fade as one picture; faded singly, they would show through
  // where they overlap.
  if (alpha < 1) cairo_push_group(context);
  PaintPicture(context, layer);
  for (const VideoLayer& child : layer.layers) PaintLayer(context, child, time);
  if (alpha < 1) {
    cairo_pop_group_to_source(context);
    cairo_paint_with_alpha(context, alpha);
  }
  cairo_restore(context);
}

/// A layer that only groups others has no picture of its own.
void FramePainter::PaintPicture(cairo_t* context, const VideoLayer& layer) const {
  if (!layer.drawing) return;
  cairo_surface_t* picture = pictures_.at(&layer).get();
  const Vec2 size = layer.drawing->size;
  const Vec2 pivot = layer.drawing->pivot;
  cairo_save(context);
  // The pivot counts from the lower left corner. A size of 100 by 40 with a pivot of (0.5, 0)
  // moves by -50 and -40, which puts the middle of the bottom edge on the origin.
  cairo_translate(context, -pivot.x * size.x, (pivot.y - 1) * size.y);
  cairo_scale(context, 1.0 * size.x / cairo_image_surface_get_width(picture),
              1.0 * size.y / cairo_image_surface_get_height(picture));
  cairo_set_source_surface(context, picture, 0, 0);
  // The filter belongs to the source just set, so it has to come after that call.
  cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
  cairo_paint(context);
  cairo_restore(context);
}

}  // namespace tesslo
