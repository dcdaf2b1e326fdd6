#include "engine/window/main_loop.h"

#include <SDL.h>

#include <atomic>
#include <csignal>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/window/window.h"

namespace engine {
namespace {

std::atomic<bool> quitSignalled{false};

void OnQuitSignal(int) {
  quitSignalled = true;
}

void InstallSignalHandlers() {
  // Installed before SDL starts, so SDL keeps ours instead of adding its own. SIGHUP comes when
  // the terminal that started the game closes: the game quits as on any other request, saving.
  std::signal(SIGINT, OnQuitSignal);
  std::signal(SIGTERM, OnQuitSignal);
  std::signal(SIGHUP, OnQuitSignal);
}

// Sends each change of the paused state once: focus loss and minimising often come together.
class PauseNotifier {
 public:
  explicit PauseNotifier(Engine& engine_) : engine(&engine_) {}
  void Set(bool value) {
    if (value == paused) return;
    paused = value;
    engine->SendApplicationPause(value);
  }

 private:
  Engine* engine;
  bool paused = false;
};

void HandleWindowEvent(const SDL_WindowEvent& e, PauseNotifier& pause, InputSystem* input) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      pause.Set(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      pause.Set(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (input) input->SetScreenSize(e.data1, e.data2);
      break;
    default:
      break;
  }
}

// Returns false when the application should quit.
bool PumpEvents(Engine& engine, PauseNotifier& pause) {
  InputSystem* input = engine.GetSystem<InputSystem>();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_WINDOWEVENT) {
      HandleWindowEvent(event.window, pause, input);
      continue;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
      Window::ToggleFullscreen();
    }
    if (input) input->HandleEvent(event);
  }
  return !quitSignalled;
}

void WaitForNextFrame(Uint64 frameStart, double frequency) {
  const int fps = Window::targetFrameRate();
  if (fps <= 0) return;
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
  const double remaining = 1.0 / fps - elapsed;
  if (remaining > 0.001) SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

// A pad or an accelerometer already plugged in is opened here; one plugged in later arrives as a
// device event. Without the subsystems the game still plays by touch, mouse and keys.
void StartDevices(InputSystem* input) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Debug::Log(std::string("no game controllers: ") + SDL_GetError());
  }
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) {
    Debug::Log(std::string("no sensors: ") + SDL_GetError());
  }
  if (input) input->OpenDevices();
}

}  // namespace

bool OpenWindow(const MainLoopOptions& options) {
  if (Window::Handle()) return true;
  InstallSignalHandlers();
  // Game controllers and sensors start after the first frame (StartDevices): scanning for them
  // is not needed to show it.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Debug::LogError(std::string("could not start SDL video: ") + SDL_GetError() +
                    " (no display? run with --headless)");
    return false;
  }
  if (!Window::Open(options.title, options.width, options.height)) {
    SDL_Quit();
    return false;
  }
  return true;
}

int RunWindowed(Engine& engine, const MainLoopOptions& options) {
  InstallSignalHandlers();
  if (!OpenWindow(options)) return 1;
  if (InputSystem* input = engine.GetSystem<InputSystem>()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(Window::Handle(), &w, &h);
    input->SetScreenSize(w, h);
  }
  PauseNotifier pause(engine);
  const Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  for (long long frame = 0; !options.maxFrames || frame < *options.maxFrames; ++frame) {
    if (!PumpEvents(engine, pause)) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (options.maxSeconds && static_cast<double>(now - start) / frequency >= *options.maxSeconds) {
      break;
    }
    engine.Frame(static_cast<double>(now - last) / frequency);
    last = now;
    if (frame == 0) StartDevices(engine.GetSystem<InputSystem>());
    if (options.afterFrame) options.afterFrame();
    WaitForNextFrame(now, frequency);
  }
  engine.SendApplicationQuit();
  // The render system owns a renderer made from the window: let it go first.
  return 0;
}

int RunHeadless(Engine& engine, double frameSeconds, const std::function<bool()>& shouldStop) {
  InstallSignalHandlers();
  while (!quitSignalled && !shouldStop()) engine.Frame(frameSeconds);
  engine.SendApplicationQuit();
  return 0;
}

void CloseWindow() {
  Window::Close();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
}

bool QuitRequested() {
  return quitSignalled;
}

}  // namespace engine
