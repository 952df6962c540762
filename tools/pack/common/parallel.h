/// Spreads independent pieces of work over the cores.
#pragma once

#include <functional>

namespace tesslo {

/// Calls `work` with every index below `count` and waits. When calls throw, the exception of the
/// lowest index is passed on, so that the same sources always give the same error.
void ParallelFor(size_t count, const std::function<void(size_t)>& work);

}  // namespace tesslo
