#include "engine/window/window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/debug.h"

namespace engine {
namespace {

SDL_Window* window = nullptr;
int frameRate = 60;
bool waitForRefresh = true;

// GL can only run on graphics hardware where the system offers a device to drive it; without
// one, GL is Mesa's software rasteriser whatever it is asked.
bool HasGraphicsDevice() {
#ifdef __linux__
  std::error_code ignored;
  return std::filesystem::exists("/dev/dri", ignored) ||
         std::filesystem::exists("/dev/nvidiactl", ignored);
#else
  return true;
#endif
}

// The GL renderer's own name for what draws, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"; empty for
// a renderer that is no GL one.
std::string GlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) {
    return {};
  }
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* CreateSoftwareRenderer(SDL_Window* target, Uint32 flags) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "software") {
      return SDL_CreateRenderer(target, i, flags & SDL_RENDERER_PRESENTVSYNC);
    }
  }
  return nullptr;
}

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

SDL_Renderer* Window::CreateRenderer(SDL_Window* target) {
  const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync() ? SDL_RENDERER_PRESENTVSYNC : 0);
  const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
  const bool playerChose = asked && *asked;
  SDL_Renderer* renderer = nullptr;
  if (!playerChose && !HasGraphicsDevice()) {
    renderer = CreateSoftwareRenderer(target, flags);
    if (renderer) Debug::Log("drawing with SDL's software renderer: no graphics device for GL");
  }
  if (!renderer) renderer = SDL_CreateRenderer(target, -1, flags);
  if (!renderer) renderer = SDL_CreateRenderer(target, -1, 0);
  if (!renderer || playerChose) return renderer;
  // A graphics device that GL does not use (no driver for it) still leaves GL in software.
  const std::string glName = GlRendererName(renderer);
  if (!IsSoftwareRasteriser(glName)) return renderer;
  SDL_DestroyRenderer(renderer);
  renderer = CreateSoftwareRenderer(target, flags);
  if (renderer) {
    Debug::Log("drawing with SDL's software renderer: GL is " + glName);
    return renderer;
  }
  return SDL_CreateRenderer(target, -1, flags);
}

bool Window::KeepComposeTableIn(const std::string& folder) {
  constexpr const char* kVariable = "XCOMPOSECACHE";
  if (const char* named = std::getenv(kVariable); named && *named) return false;
  // The variable reads "FOLDER=NAME" when it holds an '='.
  if (folder.empty() || folder.find('=') != std::string::npos) return false;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The library ignores a folder that others may write to.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, ec);
  if (ec) return false;
  return setenv(kVariable, folder.c_str(), 0) == 0;
}

bool Window::IsSoftwareRasteriser(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (name.find(software) != std::string::npos) return true;
  }
  return false;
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
