#include "app/engine_systems.h"

#include <memory>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace app {

void InstallEngineSystems(engine::Engine& engine, const CommandLine& commandLine) {
  (void)engine;
  (void)commandLine;
  // input: (input system goes here)
  // physics: (physics system goes here)
  engine.AddSystem(std::make_unique<engine::RenderSystem>());  // rendering
  // audio: (audio system goes here)
}

}  // namespace app
