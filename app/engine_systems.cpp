#include "app/engine_systems.h"

#include "app/command_line.h"
#include "engine/core/engine.h"

namespace app {

void InstallEngineSystems(engine::Engine& engine, const CommandLine& commandLine) {
  (void)engine;
  (void)commandLine;
  // input: (input system goes here)
  // physics: (physics system goes here)
  // rendering: (render system goes here)
  // audio: (audio system goes here)
}

}  // namespace app
