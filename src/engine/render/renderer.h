/// Turns the cameras and drawables into the picture. Without a graphics context everything but the
/// drawing itself still happens, and Capture gives the picture on demand.
#pragma once

#include "engine/core/event.h"
#include "engine/render/pixel_rect.h"
#include "engine/render/render_texture.h"

namespace tesslo::Renderer {

/// What the renderer draws into.
struct Surface {
  /// The framebuffer; none is the window's own.
  unsigned framebuffer = 0;
  /// What is drawn stays there from one frame to the next, so that a frame draws again only where
  /// it differs from the one before.
  bool keepsPicture = false;
};

/// Draws into the window from now on. Its OpenGL ES 3 context must be current, with 24 bits of
/// depth and 8 of stencil, and stay so until Close. Throws when the driver cannot do the job.
void Open(Surface surface = {});
/// Frees all that the driver holds, and the context that Capture made. Runtime::Shutdown calls it.
void Close();

/// Collects the frame and draws it into the window, unless it equals the last. Runtime::Frame
/// calls this; true, like LastFrame().drew, when the window must swap.
bool Draw();
/// Has the next frame drawn whole even if it is the same, for a window that has lost its picture.
void Invalidate();
/// Whether a frame waits for the pictures that workers are still decoding. Otherwise such a picture
/// is left out until a later frame, as the app does. By default only a stepped clock waits, so that
/// what a test sees does not depend on how fast a worker is; the bench plays on a stepped clock but
/// measures the app as it runs. None goes back to the default.
void WaitForPictures(std::optional<bool> waits);

struct FrameStats {
  /// It differs from the frame before; also known without a window.
  bool changed = false;
  bool drew = false;
  int drawCalls = 0;
  /// Where it drew, which the window is to show: the whole unless the surface keeps its picture.
  std::vector<PixelRect> drawn;
  /// Real time spent collecting and comparing, and in calls to the driver.
  double collectSeconds = 0;
  double drawSeconds = 0;
};
const FrameStats& LastFrame();

/// The screen, or a render texture, as things stand now. Throws when no context can be had.
Bitmap Capture();
Bitmap Capture(const RenderTexture& texture);
/// Raised before each capture, for what keeps its picture up to date only when someone looks.
Event<>& BeforeCapture();
/// Throws when the file cannot be written.
void CaptureToFile(const std::string& pngFile);

}  // namespace tesslo::Renderer
