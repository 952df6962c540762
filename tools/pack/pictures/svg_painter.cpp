/*
 * Loads a drawing's SVG with librsvg and renders it through Cairo onto the caller's surface,
 * reporting errors against the drawing's origin.
 */
#include "tools/pack/pictures/svg_painter.h"

#include <librsvg/rsvg.h>

namespace tesslo {
namespace {

void Check(GError* error, const Origin& origin) {
  if (!error) return;
  // Copied because freeing the error frees its message too.
  const std::string message = error->message;
  g_error_free(error);
  origin.Fail(message);
}

}  // namespace

void PaintSvg(const Drawing& drawing, cairo_surface_t* surface) {
  GError* error = nullptr;
  const auto* bytes = reinterpret_cast<const guint8*>(drawing.svg.data());
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
      rsvg_handle_new_from_data(bytes, drawing.svg.size(), &error), g_object_unref);
  Check(error, drawing.origin);

  const std::shared_ptr<cairo_t> context(cairo_create(surface), cairo_destroy);
  const glm::dvec2 pixels = drawing.Pixels();
  // Taken from whole pixels instead of `scale`, so that the picture fills the surface exactly:
  // 1920 pixels for 1280 units give 1.5.
  cairo_scale(context.get(), pixels.x / drawing.size.x, pixels.y / drawing.size.y);
  const RsvgRectangle area{0, 0, drawing.size.x, drawing.size.y};
  rsvg_handle_render_document(handle.get(), context.get(), &area, &error);
  Check(error, drawing.origin);
  // Cairo may hold back drawing until flushed, and the caller reads the pixels directly.
  cairo_surface_flush(surface);
}

}  // namespace tesslo
