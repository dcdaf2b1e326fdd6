#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

class Engine;

struct MainLoopOptions {
  std::string title = "Pebbletreks";
  int width = 1280;
  int height = 720;
  // Stop after this many frames, or this many seconds of real time, whichever comes first;
  // with neither, run until the window closes.
  std::optional<long long> maxFrames;
  std::optional<double> maxSeconds;
  // Called after every frame has been presented.
  std::function<void()> afterFrame;
};

// Opens the game window and runs frames until it is closed (or a quit signal arrives), sending
// the application's pause notifications on minimise/focus loss (true) and restore (false), and
// the quit notification once at the end. Device events go to the InputSystem; F11 toggles
// fullscreen. The window stays open after it returns, for systems that still hold a renderer
// made from it; CloseWindow ends it. Returns the process exit code.
int RunWindowed(Engine& engine, const MainLoopOptions& options);
// Starts SDL's video and opens the game window now, if it is not open yet; false (logged) when
// there is no display. RunWindowed does this itself when nobody did before.
bool OpenWindow(const MainLoopOptions& options);
void CloseWindow();
// True once SIGINT or SIGTERM arrived.
bool QuitRequested();

// Runs frames of exact length with no window; `shouldStop` is asked before every frame.
// Sends the quit notification at the end.
int RunHeadless(Engine& engine, double frameSeconds, const std::function<bool()>& shouldStop);

}  // namespace engine
