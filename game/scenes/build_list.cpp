#include "game/scenes/build_list.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

void BuildLoading(engine::Scene&) {
  // The loading scene hands over to the background scene, which carries what must outlive
  // every other scene (the save store's notifications among them).
  engine::SceneManager::LoadSceneAsync(2, engine::LoadSceneMode::Additive);
}

void BuildBackground(engine::Scene&) {
  engine::SceneObject::Create("Save");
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
