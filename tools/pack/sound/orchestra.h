/// Plays tracks on sampled instruments.
#pragma once

#include <span>

#include "tools/pack/sound/notation.h"
#include "tools/pack/sound/samples.h"

namespace tesslo {

inline constexpr size_t kMaxTracks = 16;

/// Stereo, for `bars` bars and as long again as the last notes ring. Shorter tracks repeat.
Samples PlayTracks(std::span<const Track> tracks, int bars, double barSeconds);

}  // namespace tesslo
