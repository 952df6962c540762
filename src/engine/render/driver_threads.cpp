#include "engine/render/driver_threads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace tesslo {
namespace {

/// The software renderer fills pixels on a thread per core. Once only what changed is drawn, a
/// still or breathing screen costs the same cores whatever the count, while a frame drawn whole (a
/// video, a page turn, a scene that moves all over) is late with fewer: four threads put the
/// sprites' and the song's whole frames at 17 to 20 ms, eight at 12 to 14, one a core at 9 to 10.
constexpr unsigned kMostRasterThreads = 32;

}  // namespace

void ChooseDriverThreads() {
  setenv("mesa_glthread", "true", 0);
  const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMostRasterThreads);
  setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 0);
}

}  // namespace tesslo
