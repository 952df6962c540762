// The queue of input_feed.h, and the state that it leaves for input.h.

#include <deque>
#include <functional>
#include <set>
#include <utility>

#include "engine/core/clock.h"
#include "engine/input/input_feed.h"

namespace tesslo {
namespace {

constexpr float kPointerAxisPerPixel = 0.1f;

struct ButtonState {
  bool isHeld = false;
  bool wasPressed = false;
  bool wasReleased = false;

  void Set(bool held) {
    if (std::exchange(isHeld, held) != held) (held ? wasPressed : wasReleased) = true;
  }
};

struct Step {
  std::function<void()> apply;
  /// What comes after it waits for the next frame.
  bool endsFrame = false;
};

using KeySet = std::set<std::string, std::less<>>;

struct State {
  std::deque<Step> queue;
  Vec2 pointer{0};
  Vec2 pointerAtFrameStart{0};
  ButtonState buttons[kMouseButtonCount];
  bool wasCanceled = false;
  bool isPointerAFinger = false;
  std::optional<int> leadFinger;
  Vec2 wheel{0};
  std::vector<Touch> touches;
  bool isMultiTouch = true;
  float dpi = 0;
  KeySet heldKeys;
  KeySet pressedKeys;
  KeySet releasedKeys;
  std::vector<Keystroke> keystrokes;
  std::string composition;
  std::optional<Rect> textInput;
} state;

ButtonState& StateOf(MouseButton button) { return state.buttons[static_cast<int>(button)]; }

void Queue(std::function<void()> apply) { state.queue.push_back({std::move(apply)}); }
void QueueEdge(std::function<void()> apply) { state.queue.push_back({std::move(apply), true}); }

/// A finger lands, or a button goes down, wherever the pointer happens to be: the jump there is
/// no movement of the press.
void StartMovingAfresh() { state.pointerAtFrameStart = state.pointer; }

void ApplyMouseButton(MouseButton button, bool held) {
  if (state.leadFinger) return;
  state.isPointerAFinger = false;
  StateOf(button).Set(held);
  if (held) StartMovingAfresh();
}

void FollowLeadFinger(const Touch& touch) {
  state.pointer = touch.position;
  if (touch.phase == TouchPhase::Began) StartMovingAfresh();
  state.isPointerAFinger = true;
  state.wasCanceled = touch.phase == TouchPhase::Canceled;
  StateOf(MouseButton::Left).Set(!touch.IsLifted());
  if (touch.IsLifted()) state.leadFinger.reset();
}

void ApplyFinger(int finger, TouchPhase phase, Vec2 point) {
  auto touch = std::ranges::find(state.touches, finger, &Touch::fingerId);
  if (touch == state.touches.end()) {
    if (phase != TouchPhase::Began || (!state.isMultiTouch && !state.touches.empty())) return;
    if (state.touches.empty() && !Input::IsHeld()) state.leadFinger = finger;
    touch = state.touches.insert(touch, {finger, phase, point, Vec2(0), Clock::UnscaledDelta()});
  } else {
    touch->delta += point - std::exchange(touch->position, point);
    touch->phase = phase == TouchPhase::Began ? TouchPhase::Moved : phase;
  }
  if (state.leadFinger == finger) FollowLeadFinger(*touch);
}

void ForgetLastFrame() {
  state.pointerAtFrameStart = state.pointer;
  for (ButtonState& button : state.buttons) button = {.isHeld = button.isHeld};
  state.wasCanceled = false;
  state.wheel = Vec2(0);
  std::erase_if(state.touches, std::mem_fn(&Touch::IsLifted));
  for (Touch& touch : state.touches) {
    touch.phase = TouchPhase::Stationary;
    touch.delta = Vec2(0);
    touch.deltaTime = Clock::UnscaledDelta();
  }
  state.pressedKeys.clear();
  state.releasedKeys.clear();
  state.keystrokes.clear();
}

}  // namespace

namespace InputFeed {

void MouseMove(Vec2 point) {
  Queue([point] {
    if (state.leadFinger) return;
    state.pointer = point;
    state.isPointerAFinger = false;
  });
}

void MouseDown(MouseButton button) {
  QueueEdge([button] { ApplyMouseButton(button, true); });
}

void MouseUp(MouseButton button) {
  QueueEdge([button] { ApplyMouseButton(button, false); });
}

void Wheel(Vec2 notches) {
  Queue([notches] { state.wheel += notches; });
}

void Finger(int finger, TouchPhase phase, Vec2 point) {
  state.queue.push_back({[=] { ApplyFinger(finger, phase, point); }, phase != TouchPhase::Moved});
}

void KeyDown(std::string name) {
  Queue([name = std::move(name)] {
    if (state.heldKeys.insert(name).second) state.pressedKeys.insert(name);
    state.keystrokes.push_back({.key = name});
  });
}

void KeyUp(std::string name) {
  Queue([name = std::move(name)] {
    if (state.heldKeys.erase(name) > 0) state.releasedKeys.insert(name);
  });
}

void Text(std::string text) {
  Queue([text = std::move(text)] {
    state.composition.clear();
    state.keystrokes.push_back({.text = text});
  });
}

void Composition(std::string text) {
  Queue([text = std::move(text)] { state.composition = text; });
}

void CancelAll() {
  QueueEdge([] {
    state.wasCanceled = true;
    state.leadFinger.reset();
    for (ButtonState& button : state.buttons) button.Set(false);
    for (Touch& touch : state.touches) touch.phase = TouchPhase::Canceled;
    state.releasedKeys.merge(std::exchange(state.heldKeys, {}));
  });
}

void SetDpi(float dpi) { state.dpi = dpi; }
bool IsEmpty() { return state.queue.empty(); }

void Apply() {
  ForgetLastFrame();
  for (bool isFrameFull = false; !isFrameFull && !IsEmpty(); state.queue.pop_front()) {
    state.queue.front().apply();
    isFrameFull = state.queue.front().endsFrame;
  }
}

void Reset() { state = {}; }

}  // namespace InputFeed

namespace Input {

Vec2 PointerPosition() { return state.pointer; }
Vec2 PointerDelta() { return state.pointer - state.pointerAtFrameStart; }
Vec2 PointerAxis() { return PointerDelta() * kPointerAxisPerPixel; }
bool IsHeld(MouseButton button) { return StateOf(button).isHeld; }
bool WasPressed(MouseButton button) { return StateOf(button).wasPressed; }
bool WasReleased(MouseButton button) { return StateOf(button).wasReleased; }
bool WasCanceled() { return state.wasCanceled; }
bool IsPointerAFinger() { return state.isPointerAFinger; }
Vec2 Wheel() { return state.wheel; }

const std::vector<Touch>& Touches() { return state.touches; }
void SetMultiTouch(bool enabled) { state.isMultiTouch = enabled; }
bool IsMultiTouch() { return state.isMultiTouch; }
float Dpi() { return state.dpi; }

bool IsKeyHeld(std::string_view key) { return state.heldKeys.contains(key); }
bool WasKeyPressed(std::string_view key) { return state.pressedKeys.contains(key); }
bool WasKeyReleased(std::string_view key) { return state.releasedKeys.contains(key); }
const std::vector<Keystroke>& Keystrokes() { return state.keystrokes; }
const std::string& Composition() { return state.composition; }

void StartTextInput(const Rect& screenRect) { state.textInput = screenRect; }

void StopTextInput() {
  state.textInput.reset();
  state.composition.clear();
}

std::optional<Rect> TextInputRequest() { return state.textInput; }

}  // namespace Input
}  // namespace tesslo
