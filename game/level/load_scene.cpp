/*
 * Looks the name up in the build list at load time, so an unknown name is logged and the loaded
 * scenes stay as they are.
 */
#include "game/level/load_scene.h"

#include "engine/core/debug.h"
#include "engine/core/scene_manager.h"
#include "game/core/helper.h"

namespace game {

void LoadScene::LoadSceneAsync() {
  const int index = engine::SceneManager::GetBuildIndexByName(sceneName);
  if (index < 0) {
    engine::Debug::LogError("No scene named '" + sceneName + "' in the build list");
    return;
  }
  engine::SceneManager::LoadSceneAsync(index, engine::LoadSceneMode::Single);
}

void LoadScene::LoadSceneAsyncDelayed(float seconds) {
  // sceneName is read when the delay ends, not when this is called.
  StartCoroutine(Helper::DoLaterRealtime([this] { LoadSceneAsync(); }, seconds));
}

}  // namespace game
