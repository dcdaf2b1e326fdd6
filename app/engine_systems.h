#pragma once

namespace engine {
class Engine;
}

namespace app {

struct CommandLine;

// Adds the engine's modules (input, physics, rendering, audio) to a fresh engine, in the order
// their frame hooks must run.
void InstallEngineSystems(engine::Engine& engine, const CommandLine& commandLine);
// Only the modules that decide what happens in play (input, interface, physics, the trace), for
// tools that run levels without drawing or sound; rendering may be added after them.
void InstallPlaySystems(engine::Engine& engine, const CommandLine& commandLine);
// A run in a window opens it before its first scene is built and gives it to the render system
// at once, so that the art is rasterised for the window's size and uploaded to its renderer
// once, instead of first for an offscreen frame. False (logged) when there is no display.
bool OpenGameWindow(engine::Engine& engine);

}  // namespace app
