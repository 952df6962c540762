#include "engine/video/ffmpeg.h"

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>

namespace tesslo {
namespace {

using Libraries = std::array<void*, 2>;

std::mutex loading;
/// Those that Find searches while the functions are looked up, under `loading`.
Libraries* searched = nullptr;
std::weak_ptr<const Ffmpeg> held;
/// Set while `held` is alive.
std::atomic<const Ffmpeg*> loaded = nullptr;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSLO_KEEPS_LIBRARIES
#endif
#endif

void Close(const Libraries& libraries) {
#ifdef TESSLO_KEEPS_LIBRARIES
  // Some of the libraries that FFmpeg needs allocate a little as they load and keep it to the
  // end; once they are unmapped, the leak checker would take that for leaks.
  (void)libraries;
#else
  for (void* library : libraries) {
    if (library) dlclose(library);
  }
#endif
}

}  // namespace

void* Ffmpeg::Find(const char* function) {
  // A search in a library also covers those that it needs, here the codecs and the utilities.
  for (void* library : *searched) {
    if (void* address = library ? dlsym(library, function) : nullptr) return address;
  }
  throw std::runtime_error("FFmpeg is not installed");
}

std::shared_ptr<const Ffmpeg> Ffmpeg::Hold() {
  const std::lock_guard lock(loading);
  if (std::shared_ptr<const Ffmpeg> functions = held.lock()) return functions;
  Libraries libraries = {
      dlopen("libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR), RTLD_LAZY),
      dlopen("libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR), RTLD_LAZY)};
  searched = &libraries;
  std::unique_ptr<Ffmpeg> made;
  try {
    made = std::make_unique<Ffmpeg>();
  } catch (...) {
    searched = nullptr;
    Close(libraries);
    throw;
  }
  searched = nullptr;
  made->av_log_set_level(AV_LOG_QUIET);
  std::shared_ptr<const Ffmpeg> functions(made.release(), [libraries](const Ffmpeg* gone) {
    const std::lock_guard lock(loading);
    // A holder that came meanwhile has loaded its own.
    if (loaded == gone) loaded = nullptr;
    delete gone;
    Close(libraries);
  });
  held = functions;
  loaded = functions.get();
  return functions;
}

const Ffmpeg& Ffmpeg::Get() {
  const Ffmpeg* functions = loaded;
  if (!functions) throw std::logic_error("FFmpeg is used while nobody holds it");
  return *functions;
}

bool Ffmpeg::IsLoaded() { return loaded != nullptr; }

}  // namespace tesslo
