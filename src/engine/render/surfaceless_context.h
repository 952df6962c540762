/// An OpenGL ES 3 context without a window or display, current for as long as it lives.
#pragma once

namespace tesslo {

class SurfacelessContext {
 public:
  /// Throws when the system has none to give.
  SurfacelessContext();
  SurfacelessContext(const SurfacelessContext&) = delete;
  ~SurfacelessContext();

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace tesslo
