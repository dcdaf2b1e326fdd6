#pragma once

#include <functional>
#include <string>

namespace engine {

class Engine;

struct MainLoopOptions {
  std::string title = "Pebbletreks";
  int width = 1280;
  int height = 720;
  // Stop after this many frames (0: run until the window closes).
  long long maxFrames = 0;
};

// Opens the game window and runs frames until it is closed (or a quit signal arrives), sending
// the application's pause notifications on minimise/focus loss and the quit notification once
// at the end. Returns the process exit code.
int RunWindowed(Engine& engine, const MainLoopOptions& options);

// Runs frames of exact length with no window; `shouldStop` is asked before every frame.
// Sends the quit notification at the end.
int RunHeadless(Engine& engine, double frameSeconds, const std::function<bool()>& shouldStop);

}  // namespace engine
