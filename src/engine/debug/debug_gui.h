/// Labels, buttons and windows for developers, drawn over everything and declared anew in each
/// frame. Points are screen pixels from the TOP left. Call all but OnGui only from its listeners.
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/input/input.h"

namespace tesslo::DebugGui {

struct TextStyle {
  float fontSize = 16;
  Color color;
};

/// Raised once a frame, after the late update.
Event<>& OnGui();

/// Inside a window, rectangles count from the window's corner.
void Label(const Rect& rect, const std::string& text, const TextStyle& style = {});
Vec2 TextSize(const std::string& text, const TextStyle& style = {});
/// True when it has been clicked. Without a label it is invisible.
bool Button(const Rect& rect, const std::string& label);
/// It can be dragged by any free spot; keep the result for the next frame.
[[nodiscard]] Rect Window(int id, Rect rect, const std::string& title, const Action& content);

Vec2 PointerPosition();
bool WasDoubleClicked(MouseButton button);

/// The pass. The runtime calls this.
void Update();

}  // namespace tesslo::DebugGui
