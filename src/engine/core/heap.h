/// How the process's memory allocator gives memory back to the system.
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

/// Gives back to the system the whole pages that freed memory leaves inside the allocator's heaps.
/// The workers that decode a scene's pictures and sounds allocate from heaps of their own, and what
/// a scene freed there stays resident, in holes that the next scene's blocks do not fit; each visit
/// to an exercise left a few more megabytes so. A scene change calls this once the old scene has
/// gone. Any thread.
void GiveBackFreed();

}  // namespace tesslo::Heap
