#include "game/scenes/build_list.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/core/save.h"
#include "game/persistence/update_data_changer.h"
#include "game/scenes/start_call.h"

namespace game {
namespace {

void BuildLoading(engine::Scene&) {
  // Stored data is repaired before anything else reads it.
  engine::SceneObject& startup = engine::SceneObject::Create("Startup");
  auto& changer = startup.AddComponent<UpdateDataChanger>();
  startup.AddComponent<StartCall>().onStart.Subscribe([&changer] { changer.CheckForNewVersion(); });
  // The loading scene hands over to the background scene, which carries what must outlive
  // every other scene (the save store's notifications among them).
  engine::SceneManager::LoadSceneAsync(2, engine::LoadSceneMode::Additive);
}

void BuildBackground(engine::Scene&) { engine::SceneObject::Create("Save").AddComponent<Save>(); }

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
