#pragma once

#include "engine/core/object.h"

namespace game {

// The rule of the hand-written singletons: the newcomer takes the static field when it is empty
// or holds a destroyed component (a Ref reads empty then), so the next scene's manager takes
// over without a warning. Returns false for a duplicate; the caller reports it its own way.
template <class T>
bool TryTakeInstance(engine::Ref<T>& instance, T& self) {
  if (instance && instance.get() != &self) return false;
  instance = engine::Ref<T>(&self);
  return true;
}

}  // namespace game
