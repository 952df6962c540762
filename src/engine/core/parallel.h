/// Spreads one piece of the frame's own work over a few cores while the frame waits for it: work
/// that falls apart into parts which share nothing they change, such as shading many meshes. For
/// the engine only; decoding, which the frame does not wait for, goes to `Workers`.
#pragma once

#include <cstddef>
#include <functional>

namespace tesslo::Parallel {

/// Calls `work(i)` once for every `i` below `count`, on the calling thread and on helper threads,
/// in no set order, and returns when all calls have returned. `work` must not touch objects, the
/// log or the clock, nor call this again. If calls throw, the first exception caught is thrown
/// here once all are done. One thread at a time may call this.
void For(size_t count, const std::function<void(size_t)>& work);

/// How many threads `For` runs on, the caller's included.
size_t Lanes();

}  // namespace tesslo::Parallel
