#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/engine_systems.h"
#include "app/purchases_setup.h"
#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/headless_driver.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/core/game_statics.h"
#include "game/scenes/build_list.h"
#include "tests/support/menu_input.h"

namespace testing_support {

// The first component of kind T in any loaded scene, inactive ones too.
template <class T>
T* InAnyScene() {
  for (int index = 0; index < 16; ++index) {
    engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(index);
    if (!scene) continue;
    for (engine::SceneObject* root : scene->GetRootGameObjects()) {
      for (T* found : root->GetComponentsInChildren<T>(true)) return found;
    }
  }
  return nullptr;
}

// The whole game in this process, headless, on a data folder that outlives it: the game's build
// list, its own input (taps, keys, a replay), audio, purchases and the offscreen renderer.
// Ending it quits as the window closing does, so the save is written.
class WholeGame {
 public:
  // `audioOut`: a WAV file that gets the mix of the run, to listen to.
  explicit WholeGame(const std::filesystem::path& folder, const std::string& replay = {},
                     const std::string& audioOut = {})
      : engine(std::make_unique<engine::Engine>()), driver(*engine) {
    engine::Application::SetPersistentDataPath(folder.string());
    game::ResetGameStatics();
    app::CommandLine commandLine;
    commandLine.headless = true;
    commandLine.replayFile = replay;
    commandLine.audioOutFile = audioOut;
    app::InstallEngineSystems(*engine, commandLine);
    app::InstallPurchases();
    input = engine->GetSystem<engine::InputSystem>();
    render = engine->GetSystem<engine::RenderSystem>();
    engine::SceneManager::SetBuildList(game::BuildList());
  }
  ~WholeGame() {
    engine->SendApplicationQuit();
    engine.reset();
    game::ResetGameStatics();
  }
  WholeGame(const WholeGame&) = delete;
  WholeGame& operator=(const WholeGame&) = delete;

  void Frames(int n) { driver.Step(n); }
  MenuInput Menu() {
    return {input, [this](int n) { Frames(n); }};
  }
  void Tap(const engine::SceneObject& object) { Menu().Tap(object); }
  void TapAt(engine::Vector2 at) { Menu().TapAt(at); }
  void Back() { Menu().Back(); }
  // Saved only when PT_MENU_SHOTS names a folder, to look at by eye.
  void Shot(const std::string& name) { SaveShotIf(*render, "PT_MENU_SHOTS", name); }

  std::unique_ptr<engine::Engine> engine;
  engine::HeadlessDriver driver;
  engine::InputSystem* input = nullptr;
  engine::RenderSystem* render = nullptr;
};

}  // namespace testing_support
