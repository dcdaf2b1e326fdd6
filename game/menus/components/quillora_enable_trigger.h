#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Quillora {

// Runs its callbacks every time it is enabled; the quieter twin of game::EnableTrigger.
class EnableTrigger : public engine::Component {
 public:
  engine::Event<> onEnable;

 protected:
  void OnEnable() override;
};

}  // namespace Quillora
