#pragma once

#include "engine/core/component.h"

namespace game {

// Maps the platform's back key (Escape) onto the VButton on the same object.
class EscButton : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace game
