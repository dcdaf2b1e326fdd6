#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// The game window and the frame pacing settings. Headless runs never open it: Handle() is then
// null and every setting is only remembered.
class Window {
 public:
  // Opens a resizable, high-DPI aware window; false (with the reason logged) when there is no
  // display.
  static bool Open(const std::string& title, int width, int height);
  static void Close();
  // The SDL window for the render system to draw into, or null when headless.
  static SDL_Window* Handle();
  // A renderer for `window`: SDL's GL renderer where GL runs on graphics hardware, its software
  // renderer where GL could only be a software rasteriser (no graphics device to drive, or GL
  // naming llvmpipe, softpipe or swrast). There the software renderer draws the same picture
  // in about half the time, without the rasteriser and its compiler in memory (some 90 MiB).
  // SDL_RENDER_DRIVER, when set, chooses instead. Null (SDL's error set) when none can be made.
  static SDL_Renderer* CreateRenderer(SDL_Window* window);
  // Whether GL's name for its renderer (GL_RENDERER) names a rasteriser that runs on the CPU.
  static bool IsSoftwareRasteriser(std::string glRendererName);
  // X's input method, which the video start opens for typed and composed text, parses the
  // locale's compose table (thousands of lines, a sixth of a start's CPU) unless it may keep a
  // parsed copy in a folder of the player's own: this names `folder` (made private to the
  // player, as the library asks) for it, unless the player has named one or the path cannot be
  // named. The library keeps no copy for root. Call it before any thread starts: it changes
  // the environment. Returns whether the folder is now named.
  static bool KeepComposeTableIn(const std::string& folder);

  static void ToggleFullscreen();
  static bool IsFullscreen();
  // Drawable size in pixels (differs from the window size on high-DPI screens).
  static void PixelSize(int& width, int& height);

  // Frames per second the main loop aims for; 60 unless set, 0 or less: as fast as possible.
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // Whether the renderer should wait for the display's refresh; true unless set.
  static bool vsync();
  static void SetVSync(bool value);
};

}  // namespace engine
