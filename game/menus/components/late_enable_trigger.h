#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// Runs its callbacks on the first start (when the rest of the scene is awake) and on every
// later enabling. The first enabling comes before Start, while `started` is still false, so the
// first activation calls the list only once.
class LateEnableTrigger : public engine::Component {
 public:
  bool started = false;
  engine::Event<> onLateEnable;

 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace game
