#pragma once

#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace game {

// Shows or hides a referenced scene object, or the object of a referenced component; an empty
// reference (an optional part of a panel left unset) is skipped.
template <class T>
void SetActive(const engine::Ref<T>& ref, bool active) {
  if (!ref) return;
  if constexpr (std::is_same_v<T, engine::SceneObject>) {
    ref->SetActive(active);
  } else {
    ref->gameObject().SetActive(active);
  }
}

}  // namespace game
