/*
 * Reads and writes the SDL clipboard while SDL's video is running; otherwise Get returns a string
 * of the app's own, which Set fills either way.
 */
#include "engine/text/clipboard.h"

#include <SDL.h>

#include <memory>

namespace tesslo::Clipboard {
namespace {

std::string own;

}  // namespace

std::string Get() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return own;
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

void Set(const std::string& text) {
  own = text;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

}  // namespace tesslo::Clipboard
