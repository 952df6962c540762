/// The frame, and the engine's start and end. Whoever owns the process calls these: the window's
/// loop in the app, the driver in tests.
#pragma once

namespace tesslo::Runtime {

/// Input, start, update, tasks, tweens and animators, late update, draw, end of frame,
/// destruction. Finished background work and scene loads land before it.
void Frame();

/// Tells the components that the app has lost or regained the focus. Frames go on meanwhile.
void SetPaused(bool paused);

/// Asks the loop to end after this frame.
void RequestQuit();
bool IsQuitRequested();

/// Runs the quit handlers, destroys every object and closes what the engine has opened.
void Shutdown();

}  // namespace tesslo::Runtime
