/// A short sound effect from layers of notes, sweeps and noise.
#pragma once

#include "tools/pack/common/cache.h"
#include "tools/pack/scenes/source_node.h"

namespace tesslo {

/// As Ogg Vorbis.
std::string RecordEffect(const SourceNode& effect, Cache& cache);

}  // namespace tesslo
