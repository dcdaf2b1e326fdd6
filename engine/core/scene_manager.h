#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous load or unload. It never completes in the frame that asked for
// it: the work happens at the start of a later frame, then `completed` fires.
class AsyncOperation {
 public:
  float progress() const { return progressValue; }
  bool isDone() const { return done; }
  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  float progressValue = 0;
  bool done = false;
};

// One entry of the build list: the scene's name and the function that fills it with objects.
struct SceneBuildEntry {
  std::string name;
  std::function<void(Scene&)> build;
};

class SceneManager {
 public:
  static void SetBuildList(std::vector<SceneBuildEntry> entries);
  static int sceneCountInBuildSettings();
  // -1 when no scene of the build list has that name.
  static int GetBuildIndexByName(const std::string& name);

  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
  // Loads at once, inside this call (for start-up and tests).
  static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByBuildIndex(int buildIndex);
  static int sceneCount();
  static Scene* GetSceneAt(int index);

  // (previous active scene, new active scene); either may be null.
  static Event<Scene*, Scene*>& activeSceneChanged();
  static Event<Scene*, LoadSceneMode>& sceneLoaded();
  static Event<int>& sceneUnloaded();

  // The scene new root objects go into: the scene being built, else the active scene (one is
  // made if nothing is loaded).
  static Scene& TargetScene();
  static Scene& DontDestroyOnLoadScene();

 private:
  friend class Engine;
  struct Pending {
    enum class Kind { Load, Unload } kind;
    int buildIndex;
    LoadSceneMode mode;
    long long requestedFrame;
    std::shared_ptr<AsyncOperation> operation;
  };
  static void ProcessPending();
  static Scene* BuildScene(int buildIndex, LoadSceneMode mode);
  static void UnloadNow(Scene* scene);
};

}  // namespace engine
