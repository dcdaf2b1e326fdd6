#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

// A script object attached to a scene object. The engine calls the hooks below at fixed points
// of each frame (see Engine::Frame); every call arrives on the main thread. Hooks may create and
// destroy objects; destruction requested with Destroy happens at the end of the frame.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& gameObject() const { return *owner; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabledFlag; }
  void SetEnabled(bool enable);
  // Enabled, and its scene object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;

  // Runs the routine at once up to its first wait; afterwards it resumes as its waits say. It
  // belongs to this component: disabling, deactivating or destroying the component ends it.
  // Starting a routine on an inactive component logs an error and does nothing.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

  // The per-frame hooks, as bits for RestHooks and WakeHooks.
  static constexpr std::uint8_t kFixedUpdateHook = 1;
  static constexpr std::uint8_t kUpdateHook = 2;
  static constexpr std::uint8_t kLateUpdateHook = 4;
  static constexpr std::uint8_t kPerFrameHooks[] = {kFixedUpdateHook, kUpdateHook, kLateUpdateHook};
  static constexpr std::uint8_t kAllPerFrameHooks =
      kFixedUpdateHook | kUpdateHook | kLateUpdateHook;

 protected:
  // Once, when the component first becomes active in the hierarchy (for objects built by a
  // template or a scene builder: after the whole tree exists).
  virtual void Awake() {}
  // Each time it becomes active and enabled (right after Awake the first time).
  virtual void OnEnable() {}
  // Once, before the first fixed step or frame in which it is active and enabled.
  virtual void Start() {}
  // Every fixed step of 0.02 s of game time, before physics. These three hooks run for every
  // live component each step or frame; the empty defaults tell the engine that the class has
  // nothing to do there, and it stops visiting the component for that hook. An override must
  // therefore never call these base versions.
  virtual void FixedUpdate() { unusedHooks |= kFixedUpdateHook; }
  virtual void Update() { unusedHooks |= kUpdateHook; }
  virtual void LateUpdate() { unusedHooks |= kLateUpdateHook; }
  // A component with nothing to do in a per-frame hook until something happens to it can rest
  // from the hook instead of returning at once from every call, and wake when that something
  // happens. Waking takes effect at once: a component woken by one earlier in the same pass is
  // still called in that pass.
  void RestHooks(std::uint8_t hooks) { restingHooks |= hooks; }
  void WakeHooks(std::uint8_t hooks) {
    if (!(restingHooks & hooks)) return;
    restingHooks &= static_cast<std::uint8_t>(~hooks);
    RejoinPasses(hooks);
  }
  bool Resting(std::uint8_t hook) const { return (restingHooks & hook) != 0; }
  // Each time it stops being active and enabled, and before OnDestroy.
  virtual void OnDisable() {}
  // Once, when destroyed; only for components that were awake.
  virtual void OnDestroy() {}
  // true when the application loses focus or is minimised, false when it returns.
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Once, before the application closes (window closed, SIGINT/SIGTERM, end of a headless run).
  virtual void OnApplicationQuit() {}

  // Contact callbacks, dispatched after each physics step to the components of both objects.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

 private:
  void RejoinPasses(std::uint8_t hooks);

  friend class SceneObject;
  friend class Engine;
  friend struct ComponentCalls;

  SceneObject* owner = nullptr;
  std::size_t registryIndex = 0;  // its place in the engine's registry, kept by the engine
  std::uint8_t unusedHooks = 0;   // the per-frame hooks its class leaves at the empty default
  std::uint8_t restingHooks = 0;  // the per-frame hooks it rests from for now
  std::uint8_t listedHooks = 0;   // the per-frame passes that hold it, kept by the engine
  bool enabledFlag = true;
  bool awoken = false;
  bool started = false;
  bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed = false;      // OnDestroy ran (or the component is being torn down)
  bool pendingDestroy = false;
  bool startedRoutines = false;  // may own a live routine; stopping them is a search
};

// The door through which engine modules (physics, rendering, input) call a component's hooks.
struct ComponentCalls {
  static void TriggerEnter(Component& c, Collider2D& other) { c.OnTriggerEnter2D(other); }
  static void TriggerExit(Component& c, Collider2D& other) { c.OnTriggerExit2D(other); }
  static void CollisionEnter(Component& c, const Collision2D& col) { c.OnCollisionEnter2D(col); }
  static void CollisionExit(Component& c, const Collision2D& col) { c.OnCollisionExit2D(col); }
  static void ApplicationPause(Component& c, bool paused) { c.OnApplicationPause(paused); }
  static void ApplicationQuit(Component& c) { c.OnApplicationQuit(); }
};

}  // namespace engine

// Scene objects and components know each other; the template bodies that need both sit at the
// end of scene_object.h.
#include "engine/core/scene_object.h"
