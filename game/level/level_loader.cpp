/*
 * Swaps scenes behind a full-screen fade, one request at a time. Both public load calls end in
 * Transition, which turns the sender into a build index and starts the routine. The routine covers
 * the screen, loads and unloads in the order asked for, then uncovers it. The loading count is
 * held from the first fade to the end of the last, and requests made meanwhile are dropped, not
 * queued.
 */
#include "game/level/level_loader.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/screen_transition.h"
#include "game/core/static_instance.h"
#include "game/level/level_manager.h"

namespace game {
namespace {

constexpr float kFadeInSeconds = 0.4f;
constexpr float kFadeOutSeconds = 0.2f;

}  // namespace

void LevelLoader::Awake() {
  if (!TryTakeInstance(instance, *this)) engine::Debug::LogWarning("Instance already exists");
  engine::Time::SetTimeScale(1);
}

void LevelLoader::setLevel(int levelNumber, int region) {
  LevelManager::currentLevelNumber = levelNumber;
  LevelManager::currentRegionNumber = region;
}

void LevelLoader::loadWorld(engine::Scene* sender, int worldNumber, LoadType loadType) {
  // World 1 has build index 1 + 4 = 5.
  Transition(sender, worldNumber + BuildIndexOffsetWorlds, loadType);
}

void LevelLoader::loadScene(engine::Scene* sender, int sceneBuildIndex) {
  Transition(sender, sceneBuildIndex, LoadType::LoadThenUnload);
}

void LevelLoader::Transition(engine::Scene* sender, int buildIndex, LoadType loadType) {
  if (loading != 0) {
    engine::Debug::Log("Trying to load two scenes at once");
    return;
  }
  engine::Scene* old = sender ? sender : engine::SceneManager::GetActiveScene();
  // Scenes are addressed by build index across the frames of the routine: the old scene object
  // itself is gone once it has been unloaded.
  StartCoroutine(TransitionRoutine(old ? old->buildIndex : -1, buildIndex, loadType));
}

engine::Routine LevelLoader::TransitionRoutine(int unloadIndex, int loadIndex, LoadType loadType) {
  ++loading;
  co_await Fade(kFadeInSeconds, true);
  if (loadType == LoadType::LoadThenUnload) {
    co_await LoadStep(loadIndex);
    co_await UnloadStep(unloadIndex);
  } else {
    co_await UnloadStep(unloadIndex);
    co_await LoadStep(loadIndex);
  }
  co_await Fade(kFadeOutSeconds, false);
  // The scene just left may have stopped time; the new one has to start running.
  engine::Time::SetTimeScale(1);
  --loading;
}

engine::Routine LevelLoader::LoadStep(int buildIndex) {
  auto op = engine::SceneManager::LoadSceneAsync(buildIndex, engine::LoadSceneMode::Additive);
  if (!op) co_return;
  while (!op->isDone()) co_await engine::NextFrame();
  // An additive load leaves the active scene as it was. Transition unloads the active scene when
  // it gets no sender, so the new one must take over here.
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByBuildIndex(buildIndex));
}

engine::Routine LevelLoader::UnloadStep(int buildIndex) {
  auto op = engine::SceneManager::UnloadSceneAsync(buildIndex);
  if (!op) co_return;
  while (!op->isDone()) co_await engine::NextFrame();
}

engine::Routine LevelLoader::Fade(float seconds, bool covering) {
  // Real time keeps the fade moving even at time scale 0. With 0.1 s left of 0.4, left is 0.25, so
  // the cutoff is 0.75 when covering.
  const double end = engine::Time::realtimeAsDouble() + seconds;
  while (engine::Time::realtimeAsDouble() < end) {
    const float left = std::clamp(static_cast<float>((end - engine::Time::realtimeAsDouble()) / seconds), 0.0f, 1.0f);
    SetCutoff(covering ? 1 - left : left);
    co_await engine::WaitForEndOfFrame();
  }
  // The loop's last step falls short of the end, so the exact final value is set here.
  SetCutoff(covering ? 1 : 0);
}

void LevelLoader::SetCutoff(float value) {
  if (material) material->SetFloat("_Cutoff", value);
}

}  // namespace game
