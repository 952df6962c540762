#include "engine/render/driver_threads.h"

#include <cstdlib>
#include <string>

namespace tesslo {
namespace {

/// The software renderer's threads that fill pixels. From two up, a frame's CPU is about the same
/// whatever the count, while one alone leaves the heavy frames late; more than four take cores
/// from the mesh helpers, which with the frame's thread are four too.
constexpr int kRasterThreads = 4;

}  // namespace

void ChooseDriverThreads() {
  setenv("mesa_glthread", "true", 0);
  setenv("LP_NUM_THREADS", std::to_string(kRasterThreads).c_str(), 0);
}

}  // namespace tesslo
