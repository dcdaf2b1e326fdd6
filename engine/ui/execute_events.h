#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

// Sends an event to the components of an object that implement its handler. Only active and
// enabled components receive events, in the order they were added.
class ExecuteEvents {
 public:
  template <class Handler>
  static std::vector<Handler*> Handlers(const SceneObject* object) {
    std::vector<Handler*> found;
    if (!object || !object->activeInHierarchy()) return found;
    for (const auto& component : object->Components()) {
      if (!component->isActiveAndEnabled()) continue;
      if (auto* handler = dynamic_cast<Handler*>(component.get())) found.push_back(handler);
    }
    return found;
  }

  // Calls `call(handler)` on every handler of `object`; true if there was one.
  template <class Handler, class Call>
  static bool Execute(SceneObject* object, Call&& call) {
    // Collected first: a handler may add or remove components while it runs.
    std::vector<Handler*> handlers = Handlers<Handler>(object);
    for (Handler* handler : handlers) call(*handler);
    return !handlers.empty();
  }

  // The object itself or its nearest ancestor that has a handler, or nullptr.
  template <class Handler>
  static SceneObject* GetEventHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent()) {
      if (!Handlers<Handler>(o).empty()) return o;
    }
    return nullptr;
  }

  // Executes on GetEventHandler(object) and returns that object (nullptr if none handled it).
  template <class Handler, class Call>
  static SceneObject* ExecuteHierarchy(SceneObject* object, Call&& call) {
    SceneObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler>(target, call);
    return target;
  }
};

}  // namespace engine
