/*
 * Opens the window and its OpenGL ES context through SDL, passes SDL's events on to the engine and
 * paces the frames. Each turn of the loop handles the waiting events, runs the engine's frame,
 * shows what was drawn and sleeps until the next frame is due. SDL measures the mouse and the text
 * area in window units from the top, while the engine uses pixels from the bottom. The conversions
 * between them rely on density_ and the screen's size, which FollowSize renews when the window or
 * its display changes.
 */
#include "engine/runtime/window.h"

#include <SDL.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/core/clock.h"
#include "engine/input/input_feed.h"
#include "engine/render/driver_threads.h"
#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/screen.h"

namespace tesslo {
namespace {

constexpr double kFrameTime = 1.0 / 60;
constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;

void Check(bool succeeded, const std::string& what) {
  if (!succeeded) throw std::runtime_error(what + ": " + SDL_GetError());
}

std::optional<MouseButton> ButtonOf(const SDL_MouseButtonEvent& event) {
  switch (event.button) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
  }
}

}  // namespace

Window::Window(const std::string& title) {
  // Otherwise SDL would also report each touch as a mouse event, and one tap would reach the input
  // twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The click that gives the window the focus also reaches the app.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Keeps SDL from asking an X11 window manager to turn off compositing for this window.
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  ChooseDriverThreads();
  // This also keeps the screen awake, and turns SIGTERM and SIGINT into a quit event.
  Check(SDL_Init(SDL_INIT_VIDEO) == 0, "there is no display to open a window on");
  // These attributes affect only what is created after them, so they come before the window and
  // its context.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             Screen::kDesignWidth, Screen::kDesignHeight,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  Check(window_ != nullptr, "the window cannot be opened");
  SDL_SetWindowMinimumSize(window_, kSmallestWidth, kSmallestHeight);
  context_ = SDL_GL_CreateContext(window_);
  Check(context_ != nullptr, "OpenGL ES 3 is not available");
  // Swaps do not wait for the display; WaitForNextFrame alone sets the pace.
  SDL_GL_SetSwapInterval(0);
  // SDL may begin with text input on. It is turned off to agree with the empty textInput_, from
  // which FollowTextInput detects changes.
  SDL_StopTextInput();
  FollowSize();
  // This asks the driver about the current context, which SDL_GL_CreateContext has just made
  // current. The renderer opens afterwards because it needs the answer.
  surface_.emplace(context_, SDL_GL_GetProcAddress);
  Renderer::Open({.keepsPicture = surface_->KeepsPicture()});
}

Window::~Window() {
  Runtime::Shutdown();
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

// A quit request is looked at only between turns, so the frame in which it arrives is still
// finished and shown.
void Window::Run() {
  while (!Runtime::IsQuitRequested()) {
    RunFrame();
    Present();
    WaitForNextFrame();
  }
}

void Window::RunFrame() {
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
  Runtime::Frame();
  FollowTextInput();
}

void Window::Present() {
  const Renderer::FrameStats& frame = Renderer::LastFrame();
  // After a frame that drew nothing there is no swap, since it could bring up a back buffer with
  // an older or undefined picture.
  if (frame.drew && !surface_->Show(frame.drawn)) SDL_GL_SwapWindow(window_);
}

void Window::WaitForNextFrame() {
  // On the wall clock, since the sleep is real time: in a driven run the app's clock moves a
  // frame's time with each frame, and a wait measured on it would never wait.
  const double now = Clock::WallSeconds();
  // After a late frame the next one starts at once, but lost time is not made up for.
  nextFrame_ = std::max(nextFrame_ + kFrameTime, now);
  // If the last frame was due at 10.000 s and it is now 10.010, the next is due at 10.0167 and
  // this sleeps 6.7 ms. At 10.050, nextFrame_ becomes 10.050 and the sleep is zero.
  std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame_ - now));
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: return Runtime::RequestQuit();
    case SDL_WINDOWEVENT: return HandleWindowChange(event);
    case SDL_MOUSEMOTION: return InputFeed::MouseMove(ToScreen(event.motion.x, event.motion.y));
    case SDL_MOUSEWHEEL: return InputFeed::Wheel({event.wheel.preciseX, event.wheel.preciseY});
    // The name is that of the symbol, so it follows the keyboard's layout and not the key's
    // position.
    case SDL_KEYDOWN: return InputFeed::KeyDown(SDL_GetKeyName(event.key.keysym.sym));
    case SDL_KEYUP: return InputFeed::KeyUp(SDL_GetKeyName(event.key.keysym.sym));
    case SDL_TEXTINPUT: return InputFeed::Text(event.text.text);
    case SDL_TEXTEDITING: return InputFeed::Composition(event.edit.text);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return HandleFinger(event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const auto button = ButtonOf(event.button)) {
        // The pointer moves first, so that the press or release counts where it happened even
        // without a motion event before it.
        InputFeed::MouseMove(ToScreen(event.button.x, event.button.y));
        (event.type == SDL_MOUSEBUTTONDOWN ? InputFeed::MouseDown : InputFeed::MouseUp)(*button);
      }
      return;
    default: return;
  }
}

void Window::HandleWindowChange(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    // Another display may have another density or dpi.
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return FollowSize();
    case SDL_WINDOWEVENT_EXPOSED: return Renderer::Invalidate();
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Runtime::SetPaused(false);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // A release may not be reported while another window has the focus, so input is cancelled
      // now, before the app hears of the pause. With fingers_ empty, HandleFinger ignores a finger
      // that is still down until it is pressed anew.
      InputFeed::CancelAll();
      fingers_.clear();
      return Runtime::SetPaused(true);
    default: return;
  }
}

void Window::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& touch = event.tfinger;
  // A touchpad reports fingers too, but they are not on the picture.
  if (SDL_GetTouchDeviceType(touch.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
  TouchPhase phase = event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
  if (event.type == SDL_FINGERDOWN) {
    // Takes the smallest free number: with 0 and 2 down, a new finger becomes 1.
    int id = 0;
    while (std::ranges::any_of(fingers_, [id](const auto& one) { return one.second == id; })) ++id;
    fingers_[touch.fingerId] = id;
    phase = TouchPhase::Began;
  }
  const auto finger = fingers_.find(touch.fingerId);
  if (finger == fingers_.end()) return;
  // SDL gives a finger's place as a fraction of the window, so density_ plays no part. On a screen
  // of 1920 by 1080, (0.25, 0.25) becomes (480, 810).
  InputFeed::Finger(finger->second, phase, Vec2(touch.x, 1 - touch.y) * Screen::Size());
  if (phase == TouchPhase::Ended) fingers_.erase(finger);
}

void Window::FollowSize() {
  int width = 0;
  int height = 0;
  int windowWidth = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  SDL_GetWindowSize(window_, &windowWidth, nullptr);
  // A window 1280 units wide with 2560 pixels has density 2. The lower bound of 1 avoids a
  // division by zero.
  density_ = static_cast<float>(width) / static_cast<float>(std::max(windowWidth, 1));
  Screen::Resize(width, height);
  float dpi = 0;
  SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr);
  InputFeed::SetDpi(dpi);
}

void Window::FollowTextInput() {
  const std::optional<Rect> request = Input::TextInputRequest();
  // Only a change gets past here; a field that moves counts as one, and its new area is sent.
  if (std::exchange(textInput_, request) == request) return;
  if (!request) return SDL_StopTextInput();
  // The reverse of ToScreen, for the top left corner. At density 2 and height 1080, a rect at
  // (200, 100) of 400 by 60 has its top at 160, which gives (100, 460) and a size of 200 by 30.
  const Vec2 corner = Vec2(request->x, Screen::Size().y - request->Max().y) / density_;
  const Vec2 size = request->Size() / density_;
  const SDL_Rect area{static_cast<int>(corner.x), static_cast<int>(corner.y),
                      static_cast<int>(size.x), static_cast<int>(size.y)};
  SDL_SetTextInputRect(&area);
  SDL_StartTextInput();
}

// At density 2 and height 1080, the window's (100, 40) is pixel (200, 80) from the top, so the
// result is (200, 1000).
Vec2 Window::ToScreen(int x, int y) const {
  const Vec2 pixel = Vec2(x, y) * density_;
  return {pixel.x, Screen::Size().y - pixel.y};
}

}  // namespace tesslo
