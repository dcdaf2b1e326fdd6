#include "app/engine_systems.h"

#include <filesystem>
#include <memory>

#include "app/command_line.h"
#include "app/trace_writer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_pointer_source.h"
#include "engine/window/main_loop.h"
#include "engine/window/window.h"
#include "platform/ads/ads_system.h"
#include "platform/dispatch/dispatch_system.h"

namespace app {

void InstallPlaySystems(engine::Engine& engine, const CommandLine& commandLine) {
  // answers of the services, handed to the main thread: before anything else reads the frame
  engine.AddSystem(std::make_unique<platform::DispatchSystem>());
  // the advertising service loads and answers at the start of the frame, as the dispatcher does
  engine.AddSystem(std::make_unique<platform::AdsSystem>());
  // input:
  engine::InputSystem& input = engine::InstallInputSystem(
      engine, commandLine.replayFile, commandLine.recordFile, commandLine.level, commandLine.mode);
  // Replay and recording times count from the release of the first countdown, which the level
  // play manager reports; without this they would count from the program's start.
  if (!commandLine.replayFile.empty() || !commandLine.recordFile.empty()) input.WaitForOrigin();
  // interface: routes this frame's pointers to the widgets, so it comes right after input
  engine.AddSystem(
      std::make_unique<engine::EventSystem>(std::make_unique<engine::InputPointerSource>()));
  // physics:
  engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
  // the trace reads the character after the physics step has moved it
  if (!commandLine.traceFile.empty()) {
    auto& trace = engine.AddSystem(std::make_unique<TraceWriter>(commandLine.traceFile));
    if (!trace.IsOpen())
      engine::Debug::LogError("Cannot write the trace file '" + commandLine.traceFile +
                              "': check that its folder exists");
  }
}

void InstallEngineSystems(engine::Engine& engine, const CommandLine& commandLine) {
  InstallPlaySystems(engine, commandLine);
  engine::RenderSystemOptions render;  // rendering
  render.drawEveryFrame = !commandLine.headless;
  render.offscreenAtStart = false;
  auto& renderSystem = engine.AddSystem(std::make_unique<engine::RenderSystem>(render));
  // Rasterising the art is most of a start; later starts read the rasters back.
  renderSystem.sprites().rasterCache().SetFolder(
      std::filesystem::path(engine::Application::PersistentDataPath()) / "cache" / "art");
  // audio:
  engine.AddSystem(std::make_unique<engine::AudioSystem>(
      engine::AudioSystemOptions::ForRun(commandLine.headless, commandLine.audioOutFile)));
}

bool OpenGameWindow(engine::Engine& engine) {
  if (!engine::OpenWindow(engine::MainLoopOptions{})) return false;
  if (auto* render = engine.GetSystem<engine::RenderSystem>()) {
    render->AttachWindow(engine::Window::Handle());
  }
  return true;
}

}  // namespace app
