/// A few background threads for decoding, so that it stays off the frame. For the engine only.
#pragma once

#include <optional>

#include "engine/core/ref.h"

namespace tesslo::Workers {

/// Runs `work` on a background thread. The action that it returns, if any, then runs on the main
/// thread at the start of a frame. `work` must not touch objects, the log or the clock; if it
/// throws, that is logged.
void Run(std::function<Action()> work);

/// Runs the actions of finished work, oldest first. On a stepped clock it first waits for all
/// work, which makes runs repeatable. The runtime calls this.
void Deliver();

/// Whether `Deliver` waits for all work. By default only a stepped clock waits, so that what a
/// test sees does not depend on how fast a worker is; the bench plays on a stepped clock but
/// measures the app as it runs. None goes back to the default.
void WaitForWork(std::optional<bool> waits);

/// Waits for running work and drops the rest.
void Shutdown();

}  // namespace tesslo::Workers
