/// Music from a score.
#pragma once

#include "tools/pack/common/cache.h"
#include "tools/pack/scenes/source_node.h"

namespace tesslo {

/// As Ogg Vorbis.
std::string RecordScore(const SourceNode& score, Cache& cache);

}  // namespace tesslo
