/*
 * Starts two additive loads side by side, fills the bar from both and unloads its own scene once
 * the foreground load completes.
 */
#include "game/level/loading_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/core/save.h"

namespace game {
namespace {

float Progress(const std::shared_ptr<engine::AsyncOperation>& op) {
  return op ? op->progress() : 0.0f;
}

}  // namespace

void LoadingScene::Start() {
  DoBeforeLoad.Invoke();
  background = engine::SceneManager::LoadSceneAsync(BackgroundScene, engine::LoadSceneMode::Additive);
  // The default of 1 marks the first launch; 2 is then stored, so the second launch opens the
  // menu.
  const int launch = Save::GetInt(TimesAppStartedKey, 1);
  Save::SetInt(TimesAppStartedKey, launch + 1);
  const int first = launch == 1 ? FirstWorldScene : MenuScene;
  foreground = engine::SceneManager::LoadSceneAsync(first, engine::LoadSceneMode::Additive);
  if (!foreground) return;
  const int ownScene = gameObject().scene()->buildIndex;
  foreground->completed.Subscribe([ownScene](engine::AsyncOperation&) {
    engine::SceneManager::UnloadSceneAsync(ownScene);
  });
}

void LoadingScene::Update() {
  // A null operation counts as 0: background done and foreground at 0.5 shows 0.75.
  if (loadingBar) loadingBar->fillAmount = 0.5f * Progress(background) + 0.5f * Progress(foreground);
}

}  // namespace game
