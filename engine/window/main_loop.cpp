#include "engine/window/main_loop.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

#include "engine/core/debug.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

std::atomic<bool> quitSignalled{false};

void OnQuitSignal(int) { quitSignalled = true; }

void InstallSignalHandlers() {
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
}

// Returns false when the application should quit.
bool PumpEvents(Engine& engine) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (event.type != SDL_WINDOWEVENT) continue;
    switch (event.window.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_FOCUS_LOST:
        engine.SendApplicationPause(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine.SendApplicationPause(false);
        break;
      default:
        break;
    }
  }
  return !quitSignalled;
}

}  // namespace

int RunWindowed(Engine& engine, const MainLoopOptions& options) {
  InstallSignalHandlers();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Debug::LogError(std::string("could not start SDL video: ") + SDL_GetError() +
                    " (no display? run with --headless)");
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    Debug::LogError(std::string("could not open the game window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (long long frame = 0; options.maxFrames == 0 || frame < options.maxFrames; ++frame) {
    if (!PumpEvents(engine)) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    engine.Frame(static_cast<double>(now - last) / frequency);
    last = now;
    if (renderer) {
      SDL_SetRenderDrawColor(renderer, 24, 28, 40, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    } else {
      SDL_Delay(16);
    }
  }
  engine.SendApplicationQuit();
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

int RunHeadless(Engine& engine, double frameSeconds, const std::function<bool()>& shouldStop) {
  InstallSignalHandlers();
  while (!quitSignalled && !shouldStop()) engine.Frame(frameSeconds);
  engine.SendApplicationQuit();
  return 0;
}

}  // namespace engine
