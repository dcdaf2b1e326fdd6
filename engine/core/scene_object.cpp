/*
 * Builds, links, searches and takes apart the trees of scene objects. Ownership travels as a
 * unique_ptr: DetachFromOwner takes a node out of its parent's children or its scene's roots, and
 * AdoptChild or a push onto roots puts it into the next list. Activity is worked out by walking up
 * the parents and is not cached, so SetParent compares the answer before and after a move, and
 * SetActive asks the parent, to decide whether hooks must run. Queued and immediate destruction
 * are both handed to the engine.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"

namespace engine {

SceneObject& SceneObject::Create(std::string objectName, SceneObject* parent) {
  std::unique_ptr<SceneObject> object(new SceneObject(std::move(objectName)));
  SceneObject& ref = *object;
  if (parent) {
    parent->AdoptChild(std::move(object));
  } else {
    Scene& scene = SceneManager::TargetScene();
    ref.owningScene = &scene;
    scene.roots.push_back(std::move(object));
  }
  return ref;
}

// Members die in reverse order of declaration, which would free the components before the
// children; the explicit clears turn that order round.
SceneObject::~SceneObject() {
  // Children first, then components, each flipping its life token as it goes.
  children.clear();
  components.clear();
}

void SceneObject::Destroy(SceneObject* object) {
  if (object) Engine::Current().QueueDestroy(object);
}

void SceneObject::Destroy(Component* component) {
  if (component) Engine::Current().QueueDestroy(component);
}

void SceneObject::DestroyImmediate(SceneObject* object) {
  if (object) Engine::Current().DestroyObjectNow(object);
}

void SceneObject::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  SceneObject* root = object;
  while (root->parentObject) root = root->parentObject;
  Scene& keep = SceneManager::DontDestroyOnLoadScene();
  if (root->owningScene == &keep) return;
  // Detached before the scene pointers change, because DetachFromOwner finds the root through its
  // old owningScene.
  std::unique_ptr<SceneObject> owned = root->DetachFromOwner();
  root->SetSceneRecursive(&keep);
  keep.roots.push_back(std::move(owned));
}

namespace {

// Depth-first, a parent before its children. An inactive or dying object hides its whole subtree
// from the search.
SceneObject* FindIn(SceneObject& object, bool (*match)(const SceneObject&, std::string_view),
                    std::string_view key) {
  if (!object.activeInHierarchy() || object.isBeingDestroyed()) return nullptr;
  if (match(object, key)) return &object;
  for (std::size_t i = 0; i < object.childCount(); ++i) {
    if (SceneObject* found = FindIn(object.GetChild(i), match, key)) return found;
  }
  return nullptr;
}

SceneObject* FindEverywhere(bool (*match)(const SceneObject&, std::string_view),
                            std::string_view key) {
  Engine& engine = Engine::Current();
  std::vector<Scene*> all;
  for (auto& s : engine.scenes) all.push_back(s.get());
  if (engine.dontDestroyScene) all.push_back(engine.dontDestroyScene.get());
  for (Scene* scene : all) {
    for (SceneObject* root : scene->GetRootGameObjects()) {
      if (SceneObject* found = FindIn(*root, match, key)) return found;
    }
  }
  return nullptr;
}

}  // namespace

SceneObject* SceneObject::Find(std::string_view objectName) {
  return FindEverywhere([](const SceneObject& o, std::string_view k) { return o.name == k; },
                        objectName);
}

SceneObject* SceneObject::FindWithTag(std::string_view objectTag) {
  return FindEverywhere([](const SceneObject& o, std::string_view k) { return o.tag == k; },
                        objectTag);
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o; o = o->parentObject) {
    if (!o->active) return false;
  }
  return true;
}

// Under an inactive parent just the flag changes and no hook runs. The flag is written before the
// hooks, so they read the new state.
void SceneObject::SetActive(bool value) {
  if (active == value) return;
  const bool parentActive = !parentObject || parentObject->activeInHierarchy();
  active = value;
  if (parentActive) PropagateActivation(value);
}

void SceneObject::PropagateActivation(bool nowActive) {
  Engine& engine = Engine::Current();
  if (nowActive) {
    engine.Wake(*this);
    return;
  }
  // Indices rather than iterators, so a hook that adds a component or a child cannot invalidate
  // the loop.
  for (std::size_t i = 0; i < components.size(); ++i) engine.DisableComponent(*components[i]);
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (children[i]->active) children[i]->PropagateActivation(false);
  }
}

// Takes one name per round: "a/b" looks for child a, then for b below it. An empty path gives this
// object, the first of equal names wins, and inactive children are found too.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : at->children) {
      if (child->name == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
  if (newParent == parentObject) return;
  for (SceneObject* p = newParent; p; p = p->parentObject) {
    if (p == this) return;  // would make a cycle
  }
  // Read before the detach, as these follow the old parent chain.
  const Vector3 worldPos = transform.position();
  const float worldRot = transform.rotation();
  const bool wasActive = activeInHierarchy();
  std::unique_ptr<SceneObject> owned = DetachFromOwner();
  if (newParent) {
    newParent->AdoptChild(std::move(owned));
  } else {
    // DetachFromOwner leaves owningScene alone, so a child that becomes a root stays in its scene.
    Scene& scene = owningScene ? *owningScene : SceneManager::TargetScene();
    SetSceneRecursive(&scene);
    scene.roots.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    // Scale is not compensated: the local scale stays, and the world scale follows the new
    // parents.
    transform.SetPosition(worldPos);
    transform.SetRotation(worldRot);
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) PropagateActivation(nowActive);
}

int SceneObject::GetSiblingIndex() const {
  const auto& list = parentObject ? parentObject->children : owningScene->roots;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->owner = this;
  components.push_back(std::move(component));
  Engine& engine = Engine::Current();
  engine.Register(raw);
  // During a build the hooks wait until the tree is whole; on an inactive object they wait until
  // it is activated.
  if (engine.IsBuilding() || !activeInHierarchy()) return;
  raw->awoken = true;
  raw->Awake();
  // Checked again because Awake may have switched off the component or the object.
  if (raw->enabledFlag && activeInHierarchy()) engine.EnableComponent(*raw);
}

void SceneObject::SetSceneRecursive(Scene* scene) {
  owningScene = scene;
  for (auto& child : children) child->SetSceneRecursive(scene);
}

// The object must be in the list it is looked up in. The caller gets sole ownership, and dropping
// the result frees the subtree.
std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
  auto& list = parentObject ? parentObject->children : owningScene->roots;
  auto it = std::find_if(list.begin(), list.end(),
                         [this](const std::unique_ptr<SceneObject>& o) { return o.get() == this; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  parentObject = nullptr;
  transform.Touch();
  ++hierarchyChanges;
  return owned;
}

void SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
  child->parentObject = this;
  child->transform.Touch();
  ++hierarchyChanges;
  child->SetSceneRecursive(owningScene);
  children.push_back(std::move(child));
}

Scene::Scene(int buildIndex_, std::string name_) : buildIndex(buildIndex_), name(std::move(name_)) {}
Scene::~Scene() = default;

// A copy of plain pointers, so the roots list may change while a caller walks the result; the
// scene still owns the objects.
std::vector<SceneObject*> Scene::GetRootGameObjects() const {
  std::vector<SceneObject*> result;
  result.reserve(roots.size());
  for (const auto& r : roots) result.push_back(r.get());
  return result;
}

}  // namespace engine
