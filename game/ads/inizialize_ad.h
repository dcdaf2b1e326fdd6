#pragma once

#include "engine/core/component.h"

namespace game {

// Initialises the advertising service when its scene starts, so placements are loading before
// any advertisement button appears.
class InizializeAd : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace game
