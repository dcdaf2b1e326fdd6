/*
 * Finds the loaded level's key and goal through the first GameManager in the loaded scenes, or
 * through `find` when one is installed, while GetClearedAs asks GameManager directly and ignores
 * `find`.
 */
#include "game/elements/collectables/game_manager_lookup.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/level/game_manager.h"

namespace game {

namespace {

GameManager* FindGameManager() {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
    if (!scene) continue;
    for (engine::SceneObject* root : scene->GetRootGameObjects()) {
      // Inactive scenes slots aside, the search stops at the first hit, so scene order and then
      // root order decide.
      if (auto* manager = root->GetComponentInChildren<GameManager>()) return manager;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<GameManagerLookup::View> GameManagerLookup::Find() {
  if (find) return find();
  GameManager* manager = FindGameManager();
  if (!manager) return std::nullopt;
  return View{manager->currentLevelKey, manager->goal};
}

int GameManagerLookup::GetClearedAs(const std::string& key) {
  return GameManager::GetClearedAs(key);
}

}  // namespace game
