#include "engine/render/driver_threads.h"

#include <cstdlib>

namespace tesslo {

void ChooseDriverThreads() { setenv("mesa_glthread", "true", 0); }

}  // namespace tesslo
