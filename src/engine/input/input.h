/// What the pointer, the fingers and the keys do in this frame. Points are screen pixels from the
/// lower left. For taps on things, see pointer_listeners.h instead.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace tesslo {

enum class MouseButton { Left, Right, Middle };
constexpr int kMouseButtonCount = 3;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};
  /// Since the last frame, which was `deltaTime` seconds ago.
  Vec2 delta{0};
  float deltaTime = 0;

  bool IsLifted() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// A key going down or repeating, or typed text; one of the two is empty.
struct Keystroke {
  std::string key;
  std::string text;
};

/// Keys go by the name on their cap: "A", "5", "Return", "Backspace", "Left", "Left Shift".
constexpr std::string_view kBackKey = "Escape";

namespace Input {

/// The pointer is the mouse, or the first finger down, which counts as the left button.
Vec2 PointerPosition();
/// How far the pointer moved in this frame, in pixels; in the frame of a press, from where it was
/// pressed.
Vec2 PointerDelta();
/// The same movement read as a pointer axis would read it: a tenth of a unit per pixel.
Vec2 PointerAxis();
bool IsHeld(MouseButton button = MouseButton::Left);
bool WasPressed(MouseButton button = MouseButton::Left);
bool WasReleased(MouseButton button = MouseButton::Left);
/// The release of this frame was forced by the system, and is no tap.
bool WasCanceled();
/// The pointer was last moved by a finger.
bool IsPointerAFinger();
Vec2 Wheel();

/// Oldest first; a lifted finger stays for one frame. The mouse is not among them.
const std::vector<Touch>& Touches();
/// While it is off, a finger that comes down beside another is ignored.
void SetMultiTouch(bool enabled);
bool IsMultiTouch();
/// Zero when the screen does not say.
float Dpi();

bool IsKeyHeld(std::string_view key);
bool WasKeyPressed(std::string_view key);
bool WasKeyReleased(std::string_view key);
inline bool WasBackPressed() { return WasKeyPressed(kBackKey); }
/// Those of this frame, in order.
const std::vector<Keystroke>& Keystrokes();
/// What the input method shows but has not committed.
const std::string& Composition();

/// Asks the window for typed text, with the input method's pop-up beside `screenRect`.
void StartTextInput(const Rect& screenRect);
void StopTextInput();
/// What the window is asked for; none while nothing takes text.
std::optional<Rect> TextInputRequest();

}  // namespace Input
}  // namespace tesslo
