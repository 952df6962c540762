/// How the process's memory allocator treats large blocks.
#pragma once

#include <cstddef>

namespace tesslo::Heap {

/// Blocks of this size or more are mapped from the system one by one.
inline constexpr size_t kLargeBlockBytes = size_t(1) << 20;

/// Gives every large block back to the system as soon as it is freed. Decoded pictures and sounds,
/// and the graphics driver's copies of them, come and go with every scene; the allocator would
/// otherwise serve them from its heaps once the first was freed, and a hundred scenes later the
/// holes they leave hold a quarter of the process's memory. Whoever owns the process calls this
/// once, before the first scene.
void ReturnLargeBlocks();

}  // namespace tesslo::Heap
