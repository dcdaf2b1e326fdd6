#include "engine/window/window.h"

#include <SDL.h>

#include "engine/core/debug.h"

namespace engine {
namespace {

SDL_Window* window = nullptr;
int frameRate = 60;
bool waitForRefresh = true;

}  // namespace

bool Window::Open(const std::string& title, int width, int height) {
  if (window) return true;
  // A software renderer draws into the window's own surface. Left to itself, SDL presents that
  // surface through a GL texture, which loads a GL driver (on a machine without a GPU, a software
  // rasteriser and its compiler: some 90 MiB) only to copy finished pixels; the window system's
  // shared-memory path shows the same pixels. The environment variable still overrides this.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) Debug::LogError(std::string("could not open the game window: ") + SDL_GetError());
  return window != nullptr;
}

void Window::Close() {
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
}

SDL_Window* Window::Handle() {
  return window;
}

void Window::ToggleFullscreen() {
  if (!window) return;
  SDL_SetWindowFullscreen(window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::IsFullscreen() {
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::PixelSize(int& width, int& height) {
  width = 1280;
  height = 720;
  if (window) SDL_GetWindowSizeInPixels(window, &width, &height);
}

int Window::targetFrameRate() {
  return frameRate;
}
void Window::SetTargetFrameRate(int fps) {
  frameRate = fps;
}
bool Window::vsync() {
  return waitForRefresh;
}
void Window::SetVSync(bool value) {
  waitForRefresh = value;
}

}  // namespace engine
