/// The app's window: it gives the renderer a context, feeds the input and paces the frames.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/window_surface.h"

struct SDL_Window;
union SDL_Event;

namespace tesslo {

class Window {
 public:
  /// Throws when there is no display or no OpenGL ES 3.
  explicit Window(const std::string& title);
  Window(const Window&) = delete;
  /// Shuts the runtime down first, while its context is still there.
  ~Window();

  /// Runs frames until the window is closed, the process is told to end, or the app quits.
  void Run();
  /// The three steps of Run's loop.
  void RunFrame();
  void Present();
  void WaitForNextFrame();

 private:
  void Handle(const SDL_Event& event);
  void HandleWindowChange(const SDL_Event& event);
  void HandleFinger(const SDL_Event& event);
  void FollowSize();
  void FollowTextInput();
  Vec2 ToScreen(int x, int y) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::optional<WindowSurface> surface_;
  /// Pixels to a window unit, on a dense display.
  float density_ = 1;
  /// The system's ids of the fingers that are down, and ours.
  std::map<int64_t, int> fingers_;
  std::optional<Rect> textInput_;
  double nextFrame_ = 0;
};

}  // namespace tesslo
