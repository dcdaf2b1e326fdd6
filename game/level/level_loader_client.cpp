/*
 * Passes a scene request to the loader, naming its own scene as the one to unload.
 */
#include "game/level/level_loader_client.h"

#include "engine/core/scene_object.h"
#include "game/level/level_loader.h"

namespace game {

void LevelLoaderClient::LoadScene(int sceneBuildIndex) {
  if (!loading && LevelLoader::instance) {
    LevelLoader::instance->loadScene(gameObject().scene(), sceneBuildIndex);
  }
  loading = true;
}

}  // namespace game
