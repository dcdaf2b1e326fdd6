#include "game/scenes/build_list.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/overlay_effect.h"
#include "engine/render/screen_transition.h"
#include "game/core/save.h"
#include "game/level/level_loader.h"
#include "game/level/loading_scene.h"
#include "game/persistence/update_data_changer.h"
#include "game/scenes/start_call.h"

namespace game {
namespace {

void BuildLoading(engine::Scene&) {
  // Stored data is repaired before anything else reads it.
  engine::SceneObject& startup = engine::SceneObject::Create("Startup");
  auto& changer = startup.AddComponent<UpdateDataChanger>();
  startup.AddComponent<StartCall>().onStart.Subscribe([&changer] { changer.CheckForNewVersion(); });
  // The launch itself: background scene, then the menu or (first launch) world 1.
  engine::SceneObject::Create("LoadingScene").AddComponent<LoadingScene>();
}

// What must outlive every other scene: the save store's notifications and the scene loader,
// whose fade routine runs while it swaps the other scenes.
void BuildBackground(engine::Scene&) {
  engine::SceneObject::Create("Save").AddComponent<Save>();
  engine::SceneObject& loader = engine::SceneObject::Create("LevelLoader");
  auto& levelLoader = loader.AddComponent<LevelLoader>();
  levelLoader.material = &loader.AddComponent<engine::ScreenTransition>();
  loader.AddComponent<engine::OverlayEffect>().effect = levelLoader.material.get();
}

void BuildEmpty(engine::Scene&) {}

}  // namespace

std::vector<engine::SceneBuildEntry> BuildList() {
  return {
      {"Loading", BuildLoading},
      {"Menu", BuildEmpty},
      {"Background", BuildBackground},
      {"Scene3", BuildEmpty},
      {"Scene4", BuildEmpty},
  };
}

}  // namespace game
