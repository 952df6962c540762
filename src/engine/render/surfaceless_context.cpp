/*
 * Brings up EGL without a window, makes an OpenGL ES context current on the constructing thread,
 * and takes it all down again on destruction.
 */
#include "engine/render/surfaceless_context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/core.h>

#include <stdexcept>

#include "engine/render/driver_threads.h"

namespace tesslo {

SurfacelessContext::SurfacelessContext() {
  ChooseDriverThreads();
  display_ = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, nullptr, nullptr);
  constexpr EGLint kAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
  if (eglInitialize(display_, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
    context_ = eglCreateContext(display_, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
  }
  if (!context_ || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
    // Read before eglTerminate, which would overwrite it. The display is let go here because no
    // destructor runs after a constructor throws.
    const EGLint error = eglGetError();
    eglTerminate(display_);
    throw std::runtime_error(fmt::format("no OpenGL ES 3 context (EGL error {:#x})", error));
  }
}

SurfacelessContext::~SurfacelessContext() {
  // Unbound first, since EGL puts off destroying a context that is still current.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  eglTerminate(display_);
  eglReleaseThread();
}

}  // namespace tesslo
