/*
 * Ties a component to its scene object and to the current Engine. Enabling, disabling and starting
 * coroutines are checked here against the component's own flags, then passed to the engine, which
 * does the rest.
 */
#include "engine/core/component.h"

#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine {

Transform& Component::transform() const { return owner->transform; }

const std::string& Component::name() const { return owner->name; }

void Component::RejoinPasses(std::uint8_t hooks) {
  if (Engine::HasCurrent()) Engine::Current().Rejoin(*this, hooks);
}

bool Component::isActiveAndEnabled() const {
  return enabledFlag && owner && owner->activeInHierarchy();
}

void Component::SetEnabled(bool enable) {
  if (enabledFlag == enable) return;
  enabledFlag = enable;
  Engine& engine = Engine::Current();
  if (!enable) {
    engine.DisableComponent(*this);
  } else if (owner && owner->activeInHierarchy() && !engine.IsBuilding()) {
    if (!awoken) {
      // Set before Awake runs, so a SetEnabled call made inside Awake cannot run it a second time.
      awoken = true;
      Awake();
    }
    engine.EnableComponent(*this);
  }
}

Coroutine Component::StartCoroutine(Routine routine) {
  if (!routine) return {};
  // enabledCalled decides, not enabledFlag: a component the engine has not enabled yet is refused
  // even though its flag starts as true.
  if (!enabledCalled || destroyed) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + name() +
                    "' is inactive!");
    return {};
  }
  Routine::Handle handle = routine.Release();
  return Coroutine(Engine::Current().StartRoutine(this, handle.address(), nullptr));
}

void Component::StopCoroutine(const Coroutine& routine) {
  if (routine.Flag()) Engine::Current().StopRoutine(routine.Flag());
}

void Component::StopAllCoroutines() { Engine::Current().StopRoutines(this); }

}  // namespace engine
