/// Paints drawings with Cairo.
#pragma once

#include "tools/pack/pictures/drawing.h"

// The library's own name for it, so that this header need not include its own.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
struct _cairo_surface;

namespace tesslo {

/// Fills an image surface, which is as large as the drawing's Pixels().
void PaintSvg(const Drawing& drawing, _cairo_surface* surface);

}  // namespace tesslo
