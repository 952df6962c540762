/// Where the window or the driver puts what the user does. Points are screen pixels from the lower
/// left. A frame takes the queue up to and including the next press or release of a pointer, so
/// however quick a tap is, both its edges are seen, each where it happened.
#pragma once

#include "engine/input/input.h"

namespace tesslo::InputFeed {

void MouseMove(Vec2 point);
void MouseDown(MouseButton button = MouseButton::Left);
void MouseUp(MouseButton button = MouseButton::Left);
/// In notches; positive is up and right.
void Wheel(Vec2 notches);
/// `finger` is any number from 0 that stays with the finger. Not for `Stationary`.
void Finger(int finger, TouchPhase phase, Vec2 point);

/// A key that is already down repeats.
void KeyDown(std::string name);
void KeyUp(std::string name);
void Text(std::string text);
/// What an input method has not committed yet; empty when it is done.
void Composition(std::string text);

/// Lets go of everything without a click, for a window that loses the focus.
void CancelAll();
void SetDpi(float dpi);
/// Everything queued has been applied.
bool IsEmpty();

/// The runtime calls these: at the start of a frame, and at the end.
void Apply();
void Reset();

}  // namespace tesslo::InputFeed
