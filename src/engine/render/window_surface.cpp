/*
 * Decides once, at construction, how a window's frames can be shown, and later shows parts of a
 * frame on request. The given context is compared with EGL's current one first, and GLX is asked
 * only when they differ. When the matching probe fails, the mode stays at plain swapping. Show
 * copies parts only in the mode that GLX allows; otherwise its false tells the caller to swap.
 */
#include "engine/render/window_surface.h"

#include <EGL/egl.h>

#include <string_view>

namespace tesslo {
namespace {

/// Of the GLX headers, which would bring in those of desktop OpenGL.
constexpr int kGlxScreen = 0x800C;
constexpr int kGlxSuccess = 0;

// Matches whole words only, since one extension's name may begin another's. In "GLX_foo_bar
// GLX_foo" the search for "GLX_foo" first hits at 0, where '_' follows, then goes on from 1 and
// matches at 12, where the text ends.
bool NamesWord(std::string_view names, std::string_view word) {
  for (size_t at = names.find(word); at != std::string_view::npos; at = names.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || names[at - 1] == ' ') && (end == names.size() || names[end] == ' ')) {
      return true;
    }
  }
  return false;
}

template <typename Function>
Function Find(WindowSurface::FindFunction find, const char* name) {
  return reinterpret_cast<Function>(find(name));
}

}  // namespace

WindowSurface::WindowSurface(void* context, FindFunction find) {
  // Asked of a driver that works through EGL, GLX's names may give something else.
  if (eglGetCurrentContext() == context) {
    if (KeepThroughSwaps()) mode_ = Mode::KeptThroughSwap;
  } else if (CopiesParts(context, find)) {
    mode_ = Mode::CopyParts;
  }
}

bool WindowSurface::Show(std::span<const PixelRect> rects) const {
  // An empty list in CopyParts mode copies nothing and still gives true, so the caller does not
  // swap.
  if (mode_ != Mode::CopyParts) return false;
  for (const PixelRect& rect : rects) {
    copyPart_(display_, drawable_, rect.x, rect.y, rect.width, rect.height);
  }
  return true;
}

bool WindowSurface::KeepThroughSwaps() {
  EGLDisplay display = eglGetCurrentDisplay();
  EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  EGLint id = 0;
  EGLint count = 0;
  EGLint types = 0;
  EGLConfig config = nullptr;
  if (!eglQuerySurface(display, surface, EGL_CONFIG_ID, &id)) return false;
  // The surface tells only its config's id, so the config itself is looked up by that id.
  const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
  if (!eglChooseConfig(display, byId, &config, 1, &count) || count != 1 ||
      !eglGetConfigAttrib(display, config, EGL_SURFACE_TYPE, &types)) {
    return false;
  }
  // A surface that can only be a pbuffer has one buffer, which a swap leaves as it is.
  if ((types & EGL_WINDOW_BIT) == 0 && (types & EGL_PBUFFER_BIT) != 0) return true;
  if ((types & EGL_SWAP_BEHAVIOR_PRESERVED_BIT) == 0) return false;
  EGLint behaviour = 0;
  // Read back after it is set, because drawing only the changed parts relies on the old picture
  // really being there.
  return eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) &&
         eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) &&
         behaviour == EGL_BUFFER_PRESERVED;
}

bool WindowSurface::CopiesParts(void* context, FindFunction find) {
  const auto currentContext = Find<void* (*)()>(find, "glXGetCurrentContext");
  const auto currentDisplay = Find<void* (*)()>(find, "glXGetCurrentDisplay");
  const auto currentDrawable = Find<unsigned long (*)()>(find, "glXGetCurrentDrawable");
  const auto queryContext = Find<int (*)(void*, void*, int, int*)>(find, "glXQueryContext");
  const auto extensions = Find<const char* (*)(void*, int)>(find, "glXQueryExtensionsString");
  copyPart_ = Find<decltype(copyPart_)>(find, "glXCopySubBufferMESA");
  // Every pointer is tested before the first call through one. A null context is refused too, or
  // it would equal the null that GLX gives when no context is current.
  if (!currentContext || !currentDisplay || !currentDrawable || !queryContext || !extensions ||
      !copyPart_ || !context || currentContext() != context) {
    return false;
  }
  display_ = currentDisplay();
  drawable_ = currentDrawable();
  int screen = 0;
  if (!display_ || drawable_ == 0 ||
      queryContext(display_, context, kGlxScreen, &screen) != kGlxSuccess) {
    return false;
  }
  const char* names = extensions(display_, screen);
  // A lookup may return a pointer even for a function that the driver does not support, so the
  // extension list has the last word.
  return names && NamesWord(names, "GLX_MESA_copy_sub_buffer");
}

}  // namespace tesslo
