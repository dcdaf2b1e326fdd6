#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// Runs its callbacks every time it is enabled, and logs the activity flags first: menus that
// show and hide pages are debugged from these lines.
class EnableTrigger : public engine::Component {
 public:
  engine::Event<> onEnable;

 protected:
  void OnEnable() override;
};

}  // namespace game
