#include "app/engine_systems.h"

#include <memory>

#include "app/command_line.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_pointer_source.h"

namespace app {

void InstallEngineSystems(engine::Engine& engine, const CommandLine& commandLine) {
  (void)engine;
  (void)commandLine;
  // input:
  engine::InstallInputSystem(engine, commandLine.replayFile, commandLine.recordFile,
                             commandLine.level, commandLine.mode);
  // interface: routes this frame's pointers to the widgets, so it comes right after input
  engine.AddSystem(std::make_unique<engine::EventSystem>(
      std::make_unique<engine::InputPointerSource>()));
  // physics:
  engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
  engine.AddSystem(std::make_unique<engine::RenderSystem>());  // rendering
  // audio:
  engine.AddSystem(std::make_unique<engine::AudioSystem>(
      engine::AudioSystemOptions::ForRun(commandLine.headless, commandLine.audioOutFile)));
}

}  // namespace app
