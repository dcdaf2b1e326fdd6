#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <limits>
#include <string>
#include <unordered_set>

#include "engine/core/component.h"
#include "engine/core/debug.h"
#include "engine/core/routine_state.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {
namespace {
std::uint64_t enginesMade = 0;
}

Engine::Engine() : serial(++enginesMade) {
  assert(current == nullptr && "only one engine may exist at a time");
  current = this;
}

Engine::~Engine() {
  DestroyAllScenes();
  for (auto& state : routines) {
    if (state->handle) state->handle.destroy();
  }
  routines.clear();
  systems.clear();
  current = nullptr;
}

void Engine::DestroyAllScenes() {
  // Tear down without lifecycle calls to user code that may no longer be meaningful? No: a
  // closing engine still owes every awake component its OnDisable/OnDestroy.
  while (!scenes.empty()) {
    Scene* scene = scenes.back().get();
    while (!scene->roots.empty()) DestroyObjectNow(scene->roots.back().get());
    scenes.pop_back();
  }
  if (dontDestroyScene) {
    while (!dontDestroyScene->roots.empty()) DestroyObjectNow(dontDestroyScene->roots.back().get());
    dontDestroyScene.reset();
  }
  activeScene = nullptr;
}

// ---------------------------------------------------------------- frame

void Engine::Frame(double realDelta) {
  Clocks& c = clocks;
  ++c.frameCount;
  c.unscaledDeltaTime = realDelta;
  c.unscaledTime += realDelta;
  const double dt = std::min(realDelta, Time::kMaximumDeltaTime) * c.timeScale;

  SceneManager::ProcessPending();
  for (auto& s : systems) s->BeginFrame();
  RunPendingStarts();

  double target = c.time + dt;
  bool stopped = false;
  // A step that stops the game (a panel freezing the run) ends the frame's steps, and the game
  // stands at that step: a frame rate that packs more steps into a frame must not play on past
  // it, and whatever waits for the game to go on resumes from the same moment.
  while (c.timeScale > 0 && c.fixedTime + Time::kFixedStep <= target + 1e-9) {
    c.inFixedStep = true;
    c.fixedTime += Time::kFixedStep;
    for (auto& s : systems) s->BeginFixedStep();
    ForEachLive(fixedUpdates, Component::kFixedUpdateHook,
                [](Component& comp) { comp.FixedUpdate(); });
    for (auto& s : systems) s->FixedStep(Time::kFixedStep);
    ResumeRoutines(static_cast<int>(RoutineWait::Kind::FixedUpdate));
    for (auto& s : systems) s->EndFixedStep();
    c.inFixedStep = false;
    RunPendingStarts();
    if (c.timeScale == 0) {
      target = c.fixedTime;
      stopped = true;
    }
  }
  c.deltaTime = stopped ? target - c.time : dt;
  c.time = target;

  ForEachLive(updates, Component::kUpdateHook, [](Component& comp) { comp.Update(); });
  ResumeRoutines(static_cast<int>(RoutineWait::Kind::NextFrame));
  ForEachLive(lateUpdates, Component::kLateUpdateHook, [](Component& comp) { comp.LateUpdate(); });
  for (auto& s : systems) s->Render();
  ResumeRoutines(static_cast<int>(RoutineWait::Kind::EndOfFrame));
  RunDestroyQueue();
  SweepRoutines();
  CompactRegistry();
  for (auto& s : systems) s->EndFrame();
}

void Engine::BeginDraw() {
  for (auto& s : systems) s->BeginDraw();
}

void Engine::EndDraw() {
  // Backwards, so that nested changes unwind in order.
  for (auto it = systems.rbegin(); it != systems.rend(); ++it) (*it)->EndDraw();
}

void Engine::RunPendingStarts() {
  if (pendingStarts.empty()) return;
  // Registry order, as a walk over the whole registry would start them: a component that an
  // earlier Start enables further down is started in this pass; components registered during
  // the pass wait for the next one.
  const std::size_t limit = registry.size();
  std::vector<std::size_t> started;
  auto next = pendingStarts.begin();
  while (next != pendingStarts.end() && *next < limit) {
    const std::size_t at = *next;
    Component* comp = registry[at];
    if (comp && !comp->started && comp->enabledCalled && !comp->destroyed) {
      comp->started = true;
      started.push_back(at);
      comp->Start();  // may enable components, which joins them to pendingStarts
    }
    next = std::upper_bound(pendingStarts.begin(), pendingStarts.end(), at);
  }
  if (started.empty()) return;
  std::erase_if(pendingStarts, [this](std::size_t at) {
    const Component* comp = registry[at];
    return !comp || comp->started || comp->destroyed;
  });
  JoinPasses(started);
}

void Engine::QueueStart(Component& c) {
  if (c.started) return;
  const std::size_t at = c.registryIndex;
  auto it = std::lower_bound(pendingStarts.begin(), pendingStarts.end(), at);
  if (it == pendingStarts.end() || *it != at) pendingStarts.insert(it, at);
}

void Engine::JoinPasses(const PassList& started) {
  // `started` is in registry order; merging keeps every pass in registry order too.
  for (std::uint8_t hook : Component::kPerFrameHooks) {
    PassList& list = PassOf(hook);
    const std::size_t middle = list.size();
    list.insert(list.end(), started.begin(), started.end());
    std::inplace_merge(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(middle),
                       list.end());
    for (std::size_t at : started) registry[at]->listedHooks |= hook;
  }
}

Engine::PassList& Engine::PassOf(std::uint8_t hook) {
  return hook == Component::kFixedUpdateHook ? fixedUpdates
         : hook == Component::kUpdateHook    ? updates
                                             : lateUpdates;
}

void Engine::Rejoin(Component& c, std::uint8_t hooks) {
  if (!c.started || c.destroyed) return;  // the Start that is still to come joins it
  for (std::uint8_t hook : Component::kPerFrameHooks) {
    if (!(hooks & hook) || ((c.listedHooks | c.unusedHooks | c.restingHooks) & hook)) continue;
    PassList& list = PassOf(hook);
    const auto it = std::lower_bound(list.begin(), list.end(), c.registryIndex);
    const auto place = static_cast<std::size_t>(it - list.begin());
    list.insert(it, c.registryIndex);
    c.listedHooks |= hook;
    if (walkedPass != &list) continue;
    // Behind the walk: its turn in this pass has gone by, as it would have resting or not.
    // Ahead: it was live when the pass began, so the pass still reaches it.
    if (place <= walkAt) ++walkAt;
    ++walkEnd;
  }
}

void Engine::ForEachLive(PassList& list, std::uint8_t hook, void (*call)(Component&)) {
  // Components added during the pass wait for their Start in the next pass.
  walkedPass = &list;
  walkEnd = list.size();
  bool prune = false;
  for (walkAt = 0; walkAt < walkEnd; ++walkAt) {
    Component* comp = registry[list[walkAt]];
    if (!comp || !comp->started || comp->destroyed) continue;
    if (!comp->enabledCalled || (comp->restingHooks & hook)) {
      prune = true;  // enabling or waking puts it back
      continue;
    }
    call(*comp);
    // The default hook marks itself: this class never needs the pass again.
    prune |= (comp->unusedHooks & hook) != 0;
  }
  walkedPass = nullptr;
  if (!prune) return;
  std::erase_if(list, [this, hook](std::size_t at) {
    Component* comp = registry[at];
    if (!comp || (comp->enabledCalled && !((comp->unusedHooks | comp->restingHooks) & hook))) {
      return false;
    }
    comp->listedHooks &= static_cast<std::uint8_t>(~hook);
    return true;
  });
}

void Engine::RebuildPassLists() {
  pendingStarts.clear();
  fixedUpdates.clear();
  updates.clear();
  lateUpdates.clear();
  for (std::size_t at = 0; at < registry.size(); ++at) {
    Component* comp = registry[at];
    if (comp->destroyed) continue;
    if (!comp->started) {
      if (comp->enabledCalled) pendingStarts.push_back(at);
      continue;
    }
    comp->listedHooks = 0;
    if (!comp->enabledCalled) continue;
    for (std::uint8_t hook : Component::kPerFrameHooks) {
      if ((comp->unusedHooks | comp->restingHooks) & hook) continue;
      PassOf(hook).push_back(at);
      comp->listedHooks |= hook;
    }
  }
}

namespace {

// A failing hook (a save that hits a full disk) must not stop the others from hearing the
// notification, nor take the process down while it closes.
template <class F>
void CallGuarded(Component& comp, const char* hook, F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Debug::LogError(std::string(hook) + " of '" + comp.name() + "' failed: " + e.what());
  }
}

}  // namespace

void Engine::SendApplicationPause(bool paused) {
  const std::size_t count = registry.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* comp = registry[i];
    if (!comp || !comp->enabledCalled || comp->destroyed) continue;
    CallGuarded(*comp, "OnApplicationPause", [&] { comp->OnApplicationPause(paused); });
  }
  for (auto& s : systems) s->OnApplicationPause(paused);
}

void Engine::SendApplicationQuit() {
  const std::size_t count = registry.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* comp = registry[i];
    if (!comp || !comp->awoken || comp->destroyed) continue;
    CallGuarded(*comp, "OnApplicationQuit", [&] { comp->OnApplicationQuit(); });
  }
}

// ---------------------------------------------------------------- registry and lifecycle

void Engine::Register(Component* component) {
  const std::size_t at = registry.size();
  component->registryIndex = at;
  registry.push_back(component);
}

void Engine::Unregister(Component* component) {
  const std::size_t at = component->registryIndex;
  if (at < registry.size() && registry[at] == component) {
    registry[at] = nullptr;
    registryDirty = true;
  }
}

void Engine::CompactRegistry() {
  if (!registryDirty) return;
  std::erase(registry, nullptr);
  for (std::size_t at = 0; at < registry.size(); ++at) registry[at]->registryIndex = at;
  RebuildPassLists();
  registryDirty = false;
}

void Engine::EndBuild(SceneObject& root) {
  pendingWake.emplace_back(&root);
  if (--buildDepth > 0) return;
  // Nested builds wake together with the outermost one, in the order they were built.
  auto roots = std::move(pendingWake);
  pendingWake.clear();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    if (*it) Wake(**it);
  }
}

void Engine::Wake(SceneObject& root) {
  if (buildDepth > 0 || !root.activeInHierarchy() || root.pendingDestroy) return;
  // Index loops: hooks may add components and children while we walk.
  for (std::size_t i = 0; i < root.components.size(); ++i) {
    Component& comp = *root.components[i];
    if (comp.destroyed || !root.activeInHierarchy()) continue;
    if (!comp.awoken) {
      comp.awoken = true;
      comp.Awake();
    }
    if (comp.enabledFlag && root.activeInHierarchy()) EnableComponent(comp);
  }
  for (std::size_t i = 0; i < root.children.size(); ++i) Wake(*root.children[i]);
}

void Engine::EnableComponent(Component& c) {
  if (c.enabledCalled || c.destroyed || !c.awoken) return;
  c.enabledCalled = true;
  QueueStart(c);
  Rejoin(c, Component::kAllPerFrameHooks);
  c.OnEnable();
}

void Engine::DisableComponent(Component& c) {
  if (!c.enabledCalled) return;
  c.enabledCalled = false;
  StopRoutines(&c);
  c.OnDisable();
}

// ---------------------------------------------------------------- destruction

void Engine::QueueDestroy(SceneObject* object) {
  if (!object || object->pendingDestroy) return;
  object->pendingDestroy = true;
  destroyQueue.push_back(object);
}

void Engine::QueueDestroy(Component* component) {
  if (!component || component->pendingDestroy) return;
  component->pendingDestroy = true;
  componentDestroyQueue.push_back(component);
}

void Engine::RunDestroyQueue() {
  // Destroy hooks may queue more; keep going until both queues are empty.
  while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
    auto components = std::move(componentDestroyQueue);
    componentDestroyQueue.clear();
    // A component's destroy hooks may take another queued one's object down with them.
    std::vector<Ref<Component>> componentRefs(components.begin(), components.end());
    for (auto& ref : componentRefs) {
      if (ref) DestroyComponentNow(ref.get());
    }
    auto objects = std::move(destroyQueue);
    destroyQueue.clear();
    // Objects queued with an ancestor that is also queued die with it; skip freed ones.
    std::vector<Ref<SceneObject>> refs(objects.begin(), objects.end());
    for (auto& ref : refs) {
      if (ref) DestroyObjectNow(ref.get());
    }
  }
}

namespace {

void CollectPreorder(SceneObject& root, std::vector<SceneObject*>& out) {
  out.push_back(&root);
  for (std::size_t i = 0; i < root.childCount(); ++i) CollectPreorder(root.GetChild(i), out);
}

}  // namespace

void Engine::DestroyObjectNow(SceneObject* object) {
  std::vector<SceneObject*> tree;
  CollectPreorder(*object, tree);
  // The whole tree is going, not only its root: a part that loses something on the way (a
  // collider whose body goes first) must not rebuild it only to be destroyed a moment later.
  for (SceneObject* o : tree) o->pendingDestroy = true;
  ForgetQueued(tree);
  std::vector<Ref<Component>> comps;
  for (SceneObject* o : tree) {
    for (const auto& c : o->Components()) comps.emplace_back(c.get());
  }
  StopRoutinesOf(comps);
  for (auto& ref : comps) {
    if (ref) DisableComponent(*ref);
  }
  for (auto& ref : comps) {
    if (!ref || ref->destroyed) continue;
    ref->destroyed = true;
    StopRoutines(ref.get());
    if (ref->awoken) ref->OnDestroy();
  }
  for (auto& ref : comps) {
    if (ref) Unregister(ref.get());
  }
  std::unique_ptr<SceneObject> owned = object->DetachFromOwner();
  // `owned` frees the tree here; every Ref into it reads empty from now on.
}

void Engine::ForgetQueued(const std::vector<SceneObject*>& tree) {
  // Whatever of this tree waits for the end of the frame goes now: the queues must not keep
  // pointers into what is about to be freed (a level rebuilt right after a coin asked to go).
  if (destroyQueue.empty() && componentDestroyQueue.empty()) return;
  const std::unordered_set<const SceneObject*> doomed(tree.begin(), tree.end());
  std::erase_if(destroyQueue, [&](const SceneObject* o) { return doomed.contains(o); });
  std::erase_if(componentDestroyQueue,
                [&](const Component* c) { return doomed.contains(c->owner); });
}

void Engine::DestroyComponentNow(Component* component) {
  Ref<Component> ref(component);
  DisableComponent(*component);
  if (!ref || component->destroyed) return;
  component->destroyed = true;
  StopRoutines(component);
  if (component->awoken) component->OnDestroy();
  if (!ref) return;
  Unregister(component);
  auto& list = component->owner->components;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
  if (it != list.end()) list.erase(it);
}

// ---------------------------------------------------------------- routines

std::shared_ptr<bool> Engine::StartRoutine(Component* owner, void* handleAddress,
                                           RoutineState* parent) {
  auto state = std::make_unique<RoutineState>();
  state->handle = Routine::Handle::from_address(handleAddress);
  state->owner = owner;
  state->ownerLife = owner->Life();
  state->running = std::make_shared<bool>(true);
  state->parent = parent;
  state->handle.promise().state = state.get();
  RoutineState* raw = state.get();
  owner->startedRoutines = true;
  routines.push_back(std::move(state));
  lastStarted = raw;
  auto running = raw->running;
  Step(raw);
  lastStarted = raw;
  return running;
}

void Engine::Step(RoutineState* state) {
  if (state->killed || state->finished || state->executing) return;
  if (!state->ownerLife->alive || !state->owner->enabledCalled) {
    state->killed = true;
    routinesEnded = true;
    *state->running = false;
    return;
  }
  state->executing = true;
  ++executingRoutines;
  state->handle.promise().wait.kind = RoutineWait::Kind::None;
  state->handle.resume();
  --executingRoutines;
  state->executing = false;
  if (state->handle.done() || state->finished) FinishRoutine(state);
}

void Engine::FinishRoutine(RoutineState* state) {
  if (state->finished && !*state->running) return;
  state->finished = true;
  routinesEnded = true;
  *state->running = false;
  RoutineState* parent = state->parent;
  if (!parent || parent->killed || parent->finished) return;
  const RoutineWait& wait = parent->handle.promise().wait;
  if (wait.kind == RoutineWait::Kind::Child && wait.child == state) Step(parent);
}

void Engine::ReportRoutineException(RoutineState* state) {
  Debug::LogError("a routine of '" + state->owner->name() + "' ended with an exception");
  state->finished = true;
  routinesEnded = true;
}

void Engine::StopRoutines(Component* owner) {
  if (!owner->startedRoutines) return;
  for (auto& state : routines) {
    if (state->owner == owner && !state->killed) {
      state->killed = true;
      routinesEnded = true;
      *state->running = false;
    }
  }
}

void Engine::StopRoutinesOf(const std::vector<Ref<Component>>& comps) {
  // One walk of the routines for a whole tree: a walk per component would cost the tree's size
  // times the number of routines, and a level holds a routine for nearly every hazard.
  std::unordered_set<const Component*> owners;
  for (const auto& ref : comps) {
    if (ref && ref->startedRoutines) owners.insert(ref.get());
  }
  if (owners.empty()) return;
  for (auto& state : routines) {
    if (state->killed || !owners.contains(state->owner)) continue;
    state->killed = true;
    routinesEnded = true;
    *state->running = false;
  }
  // None of them owns a live routine now; one started from here on sets the flag again.
  for (const auto& ref : comps) {
    if (ref) ref->startedRoutines = false;
  }
}

void Engine::StopRoutine(const std::shared_ptr<bool>& flag) {
  for (auto& state : routines) {
    if (state->running != flag || state->killed) continue;
    state->killed = true;
    routinesEnded = true;
    *state->running = false;
    // Its children go with it.
    for (auto& other : routines) {
      if (other->parent == state.get() && !other->killed) StopRoutine(other->running);
    }
  }
}

void Engine::NoteWait(int kindValue, double until) {
  switch (static_cast<RoutineWait::Kind>(kindValue)) {
    case RoutineWait::Kind::FixedUpdate:
      ++fixedStepWaits;
      break;
    case RoutineWait::Kind::EndOfFrame:
      ++endOfFrameWaits;
      break;
    case RoutineWait::Kind::NextFrame:
    case RoutineWait::Kind::Until:
      ++everyFrameWaits;
      break;
    case RoutineWait::Kind::GameSeconds:
      soonestGameWait = std::min(soonestGameWait, until);
      break;
    case RoutineWait::Kind::RealSeconds:
      soonestRealWait = std::min(soonestRealWait, until);
      break;
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Child:
      break;
  }
}

void Engine::ResumeRoutines(int kindValue) {
  const auto kind = static_cast<RoutineWait::Kind>(kindValue);
  std::size_t* noted = kind == RoutineWait::Kind::FixedUpdate  ? &fixedStepWaits
                       : kind == RoutineWait::Kind::EndOfFrame ? &endOfFrameWaits
                                                               : nullptr;
  if (noted) {
    if (*noted == 0) return SweepRoutines();
    *noted = 0;  // waits begun from here on are for the next such pass
  }
  const bool framePass = kind == RoutineWait::Kind::NextFrame;
  if (framePass) {
    if (everyFrameWaits == 0 && clocks.time < soonestGameWait &&
        clocks.unscaledTime < soonestRealWait) {
      return SweepRoutines();
    }
    // Rebuilt below from the waits that stay, and by the waits begun from here on.
    everyFrameWaits = 0;
    soonestGameWait = soonestRealWait = std::numeric_limits<double>::infinity();
  }
  const std::uint64_t phaseStart = waitSequence;
  const long long frame = clocks.frameCount;
  const std::size_t count = routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState* s = routines[i].get();
    if (s->killed || s->finished || s->executing || s->waitSequence > phaseStart) continue;
    const RoutineWait& w = s->handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::FixedUpdate:
      case RoutineWait::Kind::EndOfFrame:
        ready = w.kind == kind;
        break;
      case RoutineWait::Kind::NextFrame:
        ready = kind == RoutineWait::Kind::NextFrame && frame > w.frame;
        break;
      case RoutineWait::Kind::GameSeconds:
        ready = kind == RoutineWait::Kind::NextFrame && frame > w.frame && clocks.time >= w.until;
        break;
      case RoutineWait::Kind::RealSeconds:
        ready = kind == RoutineWait::Kind::NextFrame && frame > w.frame &&
                clocks.unscaledTime >= w.until;
        break;
      case RoutineWait::Kind::Until:
        ready = kind == RoutineWait::Kind::NextFrame && frame > w.frame && w.predicate();
        break;
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::Child:
        break;
    }
    if (ready) {
      Step(s);
    } else if (framePass && w.kind != RoutineWait::Kind::FixedUpdate &&
               w.kind != RoutineWait::Kind::EndOfFrame) {
      NoteWait(static_cast<int>(w.kind), w.until);  // still waiting: look again when due
    }
  }
  SweepRoutines();
}

void Engine::SweepRoutines() {
  // Most sweeps find nothing: only look when a routine has ended since the last one.
  if (executingRoutines > 0 || !routinesEnded) return;
  routinesEnded = false;
  const std::size_t swept = std::erase_if(routines, [this](const std::unique_ptr<RoutineState>& s) {
    if (!(s->killed || s->finished)) return false;
    if (s->executing) {
      routinesEnded = true;  // the next sweep takes it
      return false;
    }
    s->handle.destroy();
    return true;
  });
  if (swept == 0) return;
  // Parents pointing at swept children are finished or killed themselves by now; clear dangling
  // links so no one follows them.
  for (auto& s : routines) {
    if (s->parent && std::none_of(routines.begin(), routines.end(),
                                  [&](const auto& o) { return o.get() == s->parent; })) {
      s->parent = nullptr;
    }
  }
}

}  // namespace engine
