#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_manager.h"

namespace engine {

class Component;
class Scene;
class SceneObject;
struct RoutineState;

// A module that joins the main loop: physics, input, rendering, audio. Hooks run in the order
// the systems were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of a frame, before any component runs (input is read here).
  virtual void BeginFrame() {}
  // Opens a fixed step, before the components' FixedUpdate: whatever moves from here to
  // EndFixedStep moved on the step.
  virtual void BeginFixedStep() {}
  // One fixed step of `dt` game seconds, after the components' FixedUpdate. Physics steps here
  // and dispatches its contact callbacks before returning.
  virtual void FixedStep(double /*dt*/) {}
  // Closes a fixed step, after the routines that waited for it.
  virtual void EndFixedStep() {}
  // After LateUpdate: draw the frame.
  virtual void Render() {}
  // Around each frame that is drawn, whenever it is drawn: what a system changes in BeginDraw
  // for the picture it puts back in EndDraw, before any other code runs.
  virtual void BeginDraw() {}
  virtual void EndDraw() {}
  // After the end-of-frame routines and deferred destruction.
  virtual void EndFrame() {}
  // With the components' OnApplicationPause, after them (audio stops its device here).
  virtual void OnApplicationPause(bool /*paused*/) {}
};

// Owns the scenes, the component registry, the routine scheduler and the clocks. One engine is
// current at a time; tests make a fresh one per test, which resets every engine-side static.
class Engine {
  friend class SceneManager;
  friend class Component;

 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Inline: asked for by nearly every engine call, many times a frame.
  static Engine& Current() {
    assert(current && "no engine: create an engine::Engine before using scenes or components");
    return *current;
  }
  static bool HasCurrent() { return current != nullptr; }

  // Advances one frame of `realDelta` seconds of real time through every phase, in order:
  // scene loads, BeginFrame, Start, fixed steps (FixedUpdate, physics and contacts, fixed
  // routines), Update, frame routines, LateUpdate, Render, end-of-frame routines, deferred
  // destruction, EndFrame.
  void Frame(double realDelta);

  // The renderer calls these around drawing a frame; they pass on to every system.
  void BeginDraw();
  void EndDraw();

  void SendApplicationPause(bool paused);
  void SendApplicationQuit();

  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    // Asked for many times a frame (every Input call, physics queries, the sprite library):
    // the answer is kept per type until this engine gains a system or another engine asks.
    // Systems are only ever added, so the count tells whether the list changed.
    struct Found {
      std::uint64_t engine = 0;
      std::size_t count = 0;
      T* system = nullptr;
    };
    static Found found;
    if (found.engine == serial && found.count == systems.size()) return found.system;
    T* system = nullptr;
    for (const auto& s : systems) {
      if (auto* t = dynamic_cast<T*>(s.get())) {
        system = t;
        break;
      }
    }
    found = {serial, systems.size(), system};
    return system;
  }

  // --- used by the core's own classes ---
  struct Clocks {
    double time = 0;
    double deltaTime = 0;
    double fixedTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    float timeScale = 1;
    long long frameCount = 0;
    bool inFixedStep = false;
  };
  Clocks clocks;

  void Register(Component* component);
  void Unregister(Component* component);
  void QueueDestroy(SceneObject* object);
  void QueueDestroy(Component* component);
  void DestroyObjectNow(SceneObject* object);
  void DestroyComponentNow(Component* component);

  // Lifecycle suspension while a template or scene builder fills a tree.
  void BeginBuild() { ++buildDepth; }
  void EndBuild(SceneObject& root);
  std::vector<Ref<SceneObject>> pendingWake;
  bool IsBuilding() const { return buildDepth > 0; }
  void Wake(SceneObject& root);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);

  // Routine scheduler.
  std::shared_ptr<bool> StartRoutine(Component* owner, void* handleAddress, RoutineState* parent);
  void StopRoutines(Component* owner);
  // The same for every component of `comps` at once.
  void StopRoutinesOf(const std::vector<Ref<Component>>& comps);
  void StopRoutine(const std::shared_ptr<bool>& flag);
  RoutineState* LastStarted() const { return lastStarted; }
  std::uint64_t NextWaitSequence() { return ++waitSequence; }
  // A routine began to wait (`until`: the clock value of a wait for seconds): the passes that
  // may resume it know to look; most frames no routine is due and the passes need not look.
  void NoteWait(int kind, double until);
  void ReportRoutineException(RoutineState* state);

  // Scene state.
  std::vector<SceneBuildEntry> buildList;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> dontDestroyScene;
  Scene* activeScene = nullptr;
  Scene* buildingScene = nullptr;
  std::vector<SceneManager::Pending> pendingScenes;
  Event<Scene*, Scene*> activeSceneChanged;
  Event<Scene*, LoadSceneMode> sceneLoaded;
  Event<int> sceneUnloaded;

 private:
  // Positions in `registry` of the components a pass visits, in registry order; rebuilt when
  // the registry is compacted.
  using PassList = std::vector<std::size_t>;

  void RunPendingStarts();
  void ForEachLive(PassList& list, std::uint8_t hook, void (*call)(Component&));
  void RebuildPassLists();
  void QueueStart(Component& c);
  void JoinPasses(const PassList& started);
  // Puts a component back on the passes it left while disabled or resting from them.
  void Rejoin(Component& c, std::uint8_t hooks);
  PassList& PassOf(std::uint8_t hook);
  void ResumeRoutines(int kind);
  void Step(RoutineState* state);
  void FinishRoutine(RoutineState* state);
  void SweepRoutines();
  void RunDestroyQueue();
  void ForgetQueued(const std::vector<SceneObject*>& tree);
  void CompactRegistry();
  void DestroyAllScenes();

  static inline Engine* current = nullptr;
  const std::uint64_t serial;  // unique to this engine in the process, never 0
  std::vector<std::unique_ptr<EngineSystem>> systems;
  std::vector<Component*> registry;
  PassList pendingStarts;  // enabled components that have not had their Start yet
  PassList fixedUpdates;   // started components whose class may do something in FixedUpdate
  PassList updates;
  PassList lateUpdates;
  // The pass being walked and the walk's place in it, so that a component rejoining that pass
  // lands behind or ahead of the walk as its registry place says.
  PassList* walkedPass = nullptr;
  std::size_t walkAt = 0;
  std::size_t walkEnd = 0;
  std::vector<SceneObject*> destroyQueue;
  std::vector<Component*> componentDestroyQueue;
  std::vector<std::unique_ptr<RoutineState>> routines;
  RoutineState* lastStarted = nullptr;
  std::uint64_t waitSequence = 0;
  // Waits begun for each of these passes since that pass last looked; may count routines
  // that have since ended, never miss one.
  std::size_t fixedStepWaits = 0;
  std::size_t endOfFrameWaits = 0;
  // For the once-a-frame pass: waits that need a look every frame (the next frame, a
  // condition), and the soonest clock values that waits for seconds reach.
  std::size_t everyFrameWaits = 0;
  double soonestGameWait = 0;
  double soonestRealWait = 0;
  int buildDepth = 0;
  int executingRoutines = 0;
  bool routinesEnded = false;  // a routine was killed or finished since the last sweep
  bool registryDirty = false;
};

}  // namespace engine
