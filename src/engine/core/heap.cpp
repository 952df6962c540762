#include "engine/core/heap.h"

#include <malloc.h>

namespace tesslo::Heap {

void ReturnLargeBlocks() {
#ifdef __GLIBC__
  // A fixed threshold also stops the allocator from raising it whenever a mapped block is freed.
  mallopt(M_MMAP_THRESHOLD, int(kLargeBlockBytes));
#endif
}

void GiveBackFreed() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace tesslo::Heap
