/// The parents' number lock, answered as a parent does: its numbers from the smallest up.
#pragma once

#include "tools/drive/driver.h"

namespace tesslo {

/// Waits for the lock, then taps its numbers in order.
void PassNumberLock(Driver& app);

}  // namespace tesslo
