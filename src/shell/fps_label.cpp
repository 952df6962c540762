/*
 * Smooths the frame time at each update and draws it in a debug window. Each draw reads the
 * pointer last, so a size, colour or format chosen there shows from the next draw. While hidden,
 * the label still measures and listens for the two mouse buttons, but Draw returns before the
 * other input is read.
 */
#include "shell/fps_label.h"

#include <fmt/core.h>

#include "engine/core/clock.h"
#include "engine/debug/debug_gui.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"

namespace tesslo {
namespace {

// Each frame moves the shown time a tenth of the way to the new one: from 20 ms, a 30 ms frame
// gives 21 ms.
constexpr float kSmoothing = 0.1f;
constexpr float kLabelTop = 20;
constexpr float kPadding = 5;
constexpr float kHeightShareStep = 0.01f;
constexpr float kLeastHeightShare = 0.02f;
constexpr float kMostHeightShare = 0.25f;
constexpr Color kColors[] = {{0, 1, 0}, Color::Black(), Color::White(), {0, 0, 1}, {1, 0, 0}};

// Either button may come first. One of them must go down in this very frame, so holding both does
// not toggle again.
bool WereBothButtonsPressed() {
  using enum MouseButton;
  return (Input::WasPressed(Left) && Input::IsHeld(Right)) ||
         (Input::WasPressed(Right) && Input::IsHeld(Left));
}

}  // namespace

void FPSLabel::Create() {
  if (!Scenes::Find<FPSLabel>(Search::All)) Object::Create("FPS Label").Add<FPSLabel>();
}

void FPSLabel::OnCreate() {
  Owner().KeepAcrossScenes();
  DebugGui::OnGui().Add(this, &FPSLabel::Draw);
}

void FPSLabel::OnUpdate() {
  frameSeconds_ = Lerp(frameSeconds_, Clock::UnscaledDelta(), kSmoothing);
  if (WereBothButtonsPressed()) showLabel_ = !showLabel_;
}

std::string FPSLabel::LabelText() const {
  const float rate = frameSeconds_ > 0 ? 1 / frameSeconds_ : 0;
  if (!showMilliseconds_) return fmt::format("{:.0f} fps", rate);
  return fmt::format("{:.1f} ms ({:.0f} fps)", frameSeconds_ * 1000, rate);
}

void FPSLabel::Draw() {
  if (!showLabel_) return;
  const DebugGui::TextStyle style{std::floor(heightShare_ * Screen::Size().y),
                                  kColors[colorIndex_]};
  const std::string text = LabelText();
  // Text of 100 by 36 makes a window of 105 by 61: kLabelTop adds 20 to the height, and the
  // padding adds 5 both ways.
  const Vec2 size = DebugGui::TextSize(text, style) + Vec2(0, kLabelTop) + kPadding;
  window_ = DebugGui::Window(0, {window_.x, window_.y, size.x, size.y}, "",
                             [&] { DebugGui::Label({0, kLabelTop, size.x, size.y}, text, style); });
  AnswerPointer();
}

void FPSLabel::AnswerPointer() {
  if (DebugGui::WasDoubleClicked(MouseButton::Middle)) {
    heightShare_ = kUsualHeightShare;
    window_ = kHome;
  }
  if (!window_.Contains(DebugGui::PointerPosition())) return;
  if (DebugGui::WasDoubleClicked(MouseButton::Left)) showMilliseconds_ = !showMilliseconds_;
  if (DebugGui::WasDoubleClicked(MouseButton::Right)) {
    colorIndex_ = (colorIndex_ + 1) % std::size(kColors);
  }
  // Only the wheel's direction counts, not its speed: one step up takes 0.05 to 0.06.
  heightShare_ = std::clamp(heightShare_ + glm::sign(Input::Wheel().y) * kHeightShareStep,
                            kLeastHeightShare, kMostHeightShare);
}

}  // namespace tesslo
