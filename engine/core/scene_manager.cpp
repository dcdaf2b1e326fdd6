/*
 * Loads, unloads and tracks scenes, keeping all its state in the current Engine. Async requests
 * wait in a queue that ProcessPending drains, while LoadScene builds on the spot; both end in
 * BuildScene. That function runs the entry's build callback, wakes the new objects, settles the
 * active scene and then announces the load. UnloadNow is the reverse path, destroying the roots
 * before the scene leaves the list. Listeners run synchronously inside these calls, so they can
 * observe the steps in between.
 */
#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {
Engine& E() { return Engine::Current(); }
}  // namespace

void SceneManager::SetBuildList(std::vector<SceneBuildEntry> entries) {
  E().buildList = std::move(entries);
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(E().buildList.size()); }

// The first match wins when names repeat; -1 means not found.
int SceneManager::GetBuildIndexByName(const std::string& name) {
  const auto& list = E().buildList;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Only queues the request; a bad index is logged and gives null, so callers must check the result
// before using it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  E().pendingScenes.push_back({Pending::Kind::Load, buildIndex, mode, E().clocks.frameCount, op});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  // When one build index is loaded several times, the lookup picks the earliest loaded copy. It
  // runs again when the request is processed.
  if (!GetSceneByBuildIndex(buildIndex)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  E().pendingScenes.push_back(
      {Pending::Kind::Unload, buildIndex, LoadSceneMode::Additive, E().clocks.frameCount, op});
  return op;
}

// Builds within the call: activation and the sceneLoaded listeners have run by the time it
// returns.
Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Debug::LogError("Scene with build index " + std::to_string(buildIndex) +
                    " is not in the build list");
    return nullptr;
  }
  return BuildScene(buildIndex, mode);
}

void SceneManager::ProcessPending() {
  Engine& e = E();
  // Only requests from earlier frames: a load never completes in the frame that asked for it.
  std::vector<Pending> ready;
  // A request made in frame 7 stays here while the count is 7 and is ready from frame 8.
  std::vector<Pending> later;
  for (auto& p : e.pendingScenes) {
    (p.requestedFrame < e.clocks.frameCount ? ready : later).push_back(std::move(p));
  }
  // Put back before any work starts, so requests made by build code or listeners join the engine's
  // queue and not the batch being walked.
  e.pendingScenes = std::move(later);
  for (auto& p : ready) {
    if (p.kind == Pending::Kind::Load) {
      BuildScene(p.buildIndex, p.mode);
    } else if (Scene* scene = GetSceneByBuildIndex(p.buildIndex)) {
      UnloadNow(scene);
    }
    // Set before the callback, so listeners see a finished operation. An unload whose scene has
    // already gone completes the same way.
    p.operation->progressValue = 1;
    p.operation->done = true;
    p.operation->completed.Invoke(*p.operation);
  }
}

Scene* SceneManager::BuildScene(int buildIndex, LoadSceneMode mode) {
  Engine& e = E();
  // Unloads from the newest scene backwards, and each loss of the active scene hands over to the
  // newest one left. With A and B loaded and B active, listeners hear B to A, then A to null. The
  // DontDestroyOnLoad scene is not in this list and survives.
  if (mode == LoadSceneMode::Single) {
    while (!e.scenes.empty()) UnloadNow(e.scenes.back().get());
  }
  const SceneBuildEntry& entry = e.buildList.at(static_cast<std::size_t>(buildIndex));
  e.scenes.push_back(std::make_unique<Scene>(buildIndex, entry.name));
  Scene* scene = e.scenes.back().get();
  // Saved and restored because a build callback may itself load a scene; TargetScene must then
  // point back at the outer one.
  Scene* previousBuilding = e.buildingScene;
  e.buildingScene = scene;
  e.BeginBuild();
  if (entry.build) entry.build(*scene);
  e.buildingScene = previousBuilding;
  // Wake every root of the new scene together, as a loaded scene does.
  const auto roots = scene->GetRootGameObjects();
  // Waking waits until the outermost build is over; a scene built inside another build wakes
  // nothing here.
  e.buildDepth--;
  if (e.buildDepth == 0) {
    // Taken out of the engine first, so that anything queued while waking does not change the list
    // being walked.
    auto nested = std::move(e.pendingWake);
    e.pendingWake.clear();
    for (SceneObject* root : roots) {
      Ref<SceneObject> ref(root);
      if (ref) e.Wake(*root);
    }
    for (auto& ref : nested) {
      if (ref) e.Wake(*ref);
    }
  }
  // An additive load leaves the active scene alone unless there is none. The change is announced
  // before sceneLoaded, so load listeners already see the final active scene.
  if (mode == LoadSceneMode::Single || !e.activeScene) SetActiveScene(scene);
  e.sceneLoaded.Invoke(scene, mode);
  return scene;
}

// The scene must be in the engine's scene list. The destroy loop relies on each call taking its
// root out of the scene's list.
void SceneManager::UnloadNow(Scene* scene) {
  Engine& e = E();
  // Cleared first, so SetActiveScene refuses this scene while its objects are being destroyed.
  scene->loaded = false;
  while (!scene->roots.empty()) e.DestroyObjectNow(scene->roots.back().get());
  const int index = scene->buildIndex;
  auto it = std::find_if(e.scenes.begin(), e.scenes.end(),
                         [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
  // Keeps the scene alive to the end of the function, because activeSceneChanged still passes its
  // pointer to listeners. They must not keep it; sceneUnloaded gets only the index.
  std::unique_ptr<Scene> owned = std::move(*it);
  e.scenes.erase(it);
  if (e.activeScene == scene) {
    e.activeScene = nullptr;
    // The scene loaded last takes over: after the launch that is the foreground scene, not the
    // background scene that was loaded beside it.
    Scene* next = e.scenes.empty() ? nullptr : e.scenes.back().get();
    e.activeScene = next;
    e.activeSceneChanged.Invoke(scene, next);
  }
  e.sceneUnloaded.Invoke(index);
}

Scene* SceneManager::GetActiveScene() { return E().activeScene; }

// Returns true without raising the event if the scene is already active; null, unloading and
// DontDestroyOnLoad scenes are refused.
bool SceneManager::SetActiveScene(Scene* scene) {
  Engine& e = E();
  if (!scene || !scene->isLoaded() || scene == e.dontDestroyScene.get()) return false;
  if (e.activeScene == scene) return true;
  Scene* previous = e.activeScene;
  e.activeScene = scene;
  e.activeSceneChanged.Invoke(previous, scene);
  return true;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) {
  for (auto& s : E().scenes) {
    if (s->buildIndex == buildIndex) return s.get();
  }
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(E().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& scenes = E().scenes;
  if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[static_cast<std::size_t>(index)].get();
}

Event<Scene*, Scene*>& SceneManager::activeSceneChanged() { return E().activeSceneChanged; }
Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return E().sceneLoaded; }
Event<int>& SceneManager::sceneUnloaded() { return E().sceneUnloaded; }

// Picks the scene being built, then the active one. With neither, it creates an untitled scene and
// makes it active without raising any event; its index of -1 can't clash with the build list.
Scene& SceneManager::TargetScene() {
  Engine& e = E();
  if (e.buildingScene) return *e.buildingScene;
  if (e.activeScene) return *e.activeScene;
  e.scenes.push_back(std::make_unique<Scene>(-1, "Untitled"));
  e.activeScene = e.scenes.back().get();
  return *e.activeScene;
}

// Created on first use and held apart from the scene list, so sceneCount, GetSceneAt and index
// lookups don't see it.
Scene& SceneManager::DontDestroyOnLoadScene() {
  Engine& e = E();
  if (!e.dontDestroyScene) e.dontDestroyScene = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
  return *e.dontDestroyScene;
}

}  // namespace engine
