#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// A node of a scene tree: name, tag, active flag, transform, parent, children, components.
// Parents own their children, scenes own their roots.
class SceneObject : public Object {
 public:
  // Creates an object under `parent`, or as a root of the scene being built (inside a scene
  // builder or template) or else of the active scene.
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  // Destroyed at the end of the frame (OnDisable, then OnDestroy, children first... then freed).
  static void Destroy(SceneObject* object);
  static void Destroy(Component* component);
  // Destroyed now. Never call it on an object whose hooks are on the call stack.
  static void DestroyImmediate(SceneObject* object);
  // Moves a root object into the scene that survives every scene load.
  static void DontDestroyOnLoad(SceneObject* object);
  // First active object in any loaded scene with that name / tag, or nullptr.
  static SceneObject* Find(std::string_view name);
  static SceneObject* FindWithTag(std::string_view tag);

  ~SceneObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform{*this};

  bool activeSelf() const { return active; }
  bool activeInHierarchy() const;
  void SetActive(bool value);
  bool isBeingDestroyed() const { return pendingDestroy; }

  SceneObject* parent() const { return parentObject; }
  Scene* scene() const { return owningScene; }
  std::size_t childCount() const { return children.size(); }
  SceneObject& GetChild(std::size_t i) const { return *children.at(i); }
  // Direct child by name, or a path of names separated by '/'.
  SceneObject* FindChild(std::string_view path) const;
  void SetParent(SceneObject* newParent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  // Counts every change to any object's children (one adopted, one let go), so that a reader
  // that flattened a subtree can tell its copy still matches.
  static std::uint64_t HierarchyChanges() { return hierarchyChanges; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components) {
      if (c->pendingDestroy && c->destroyed) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    return found;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parentObject) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class Engine;
  friend class Scene;
  friend class SceneManager;
  friend class Component;
  explicit SceneObject(std::string objectName) : name(std::move(objectName)) {}

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components) {
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    }
    for (const auto& child : children) child->CollectInChildren(found, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component);
  void SetSceneRecursive(Scene* scene);
  // Runs Awake/OnEnable or OnDisable for the subtree after an activity change.
  void PropagateActivation(bool nowActive);
  std::unique_ptr<SceneObject> DetachFromOwner();
  void AdoptChild(std::unique_ptr<SceneObject> child);

  static inline std::uint64_t hierarchyChanges = 0;

  bool active = true;
  bool pendingDestroy = false;
  SceneObject* parentObject = nullptr;
  Scene* owningScene = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children;
  std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* Component::GetComponent() const {
  return owner->template GetComponent<T>();
}

}  // namespace engine
