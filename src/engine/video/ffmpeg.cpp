#include "engine/video/ffmpeg.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace tesslo {

void* Ffmpeg::Find(const char* function) {
  // A search in a library also covers those that it needs, here the codecs and the utilities.
  static void* const libraries[] = {
      dlopen("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), RTLD_LAZY),
      dlopen("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), RTLD_LAZY)};
  for (void* library : libraries) {
    if (void* address = library ? dlsym(library, function) : nullptr) return address;
  }
  throw std::runtime_error("FFmpeg is not installed");
}

const Ffmpeg& Ffmpeg::Get() {
  static const Ffmpeg functions = [] {
    Ffmpeg loaded;
    loaded.av_log_set_level(AV_LOG_QUIET);
    return loaded;
  }();
  return functions;
}

}  // namespace tesslo
