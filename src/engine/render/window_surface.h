/// How a window's picture reaches the screen, found from what its driver offers: a window whose
/// picture stays from one frame to the next is drawn again only where a frame changed, and where
/// the driver can, only that part is shown again.
#pragma once

#include <span>

#include "engine/render/pixel_rect.h"

namespace tesslo {

class WindowSurface {
 public:
  using FindFunction = void* (*)(const char* name);

  /// For the window whose context, `context`, is current; `find` looks up the driver's functions.
  WindowSurface(void* context, FindFunction find);

  /// Whether the picture drawn stays until the next frame draws over it.
  bool KeepsPicture() const { return mode_ != Mode::Swap; }
  /// Shows those parts of what was drawn; false when the window is to swap its buffers instead.
  bool Show(std::span<const PixelRect> rects) const;

 private:
  enum class Mode {
    /// The back buffer is lost at each swap.
    Swap,
    /// It is kept through each swap, which shows the whole.
    KeptThroughSwap,
    /// The window is never swapped: parts of its back buffer are copied to the screen.
    CopyParts,
  };

  /// Asks an EGL surface to keep its picture through swaps, which one without a window does.
  bool KeepThroughSwaps();
  /// Finds the GLX functions that copy part of the back buffer to the screen.
  bool CopiesParts(void* context, FindFunction find);

  Mode mode_ = Mode::Swap;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
  void (*copyPart_)(void* display, unsigned long drawable, int x, int y, int width,
                    int height) = nullptr;
};

}  // namespace tesslo
