#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// Race mode over a region. For now it only carries the race flag that the rest of the game
// reads; a race is never started yet.
class RaceManager : public engine::Component {
 public:
  static inline engine::Ref<RaceManager> instance;
  bool racingMode = false;

 protected:
  void Awake() override;
};

}  // namespace game
