#include "app/game_app.h"

#include <cstdio>
#include <string>

#include "app/engine_systems.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"
#include "engine/window/main_loop.h"
#include "game/scenes/build_list.h"

namespace app {
namespace {

std::string RunSummary(const CommandLine& cl) {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  const int scene = active ? active->buildIndex : -1;
  std::string summary = "{\"level\":\"" + cl.level + "\",\"mode\":\"" + cl.mode +
                        "\",\"goal\":false,\"timeMs\":-1,\"deaths\":0,\"coins\":0,\"frames\":" +
                        std::to_string(engine::Time::frameCount()) +
                        ",\"scene\":" + std::to_string(scene) + "}";
  return summary;
}

}  // namespace

namespace {

int RunFrames(engine::Engine& engine, const CommandLine& cl) {
  if (!cl.headless) {
    engine::MainLoopOptions options;
    if (cl.frames) options.maxFrames = *cl.frames;
    return engine::RunWindowed(engine, options);
  }
  const double frameSeconds = 1.0 / 60.0;
  const long long maxFrames =
      cl.frames ? *cl.frames : cl.seconds ? static_cast<long long>(*cl.seconds / frameSeconds + 0.5)
                                          : 600;
  return engine::RunHeadless(engine, frameSeconds,
                             [&] { return engine::Time::frameCount() >= maxFrames; });
}

}  // namespace

int RunGame(const CommandLine& cl) {
  if (!cl.dataDir.empty()) engine::Application::SetPersistentDataPath(cl.dataDir);
  engine::Application::SetHeadless(cl.headless);
  int code = 0;
  {
    engine::Engine engine;
    InstallEngineSystems(engine, cl);
    engine::SceneManager::SetBuildList(game::BuildList());
    engine::SceneManager::LoadScene(0);
    code = RunFrames(engine, cl);
    auto* render = engine.GetSystem<engine::RenderSystem>();
    if (!cl.screenshotFile.empty() && (!render || !render->SaveScreenshot(cl.screenshotFile))) {
      code = code != 0 ? code : 1;
    }
    if (cl.headless) std::printf("%s\n", RunSummary(cl).c_str());
  }
  // The renderer drew into the window until the engine went; only now may the window close.
  engine::CloseWindow();
  return code;
}

}  // namespace app
