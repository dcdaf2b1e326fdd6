#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

// The revive offer after a death. Until rewarded advertisements exist no advertisement is ever
// ready, so the offer is never shown and the level play manager goes straight to OnNoRevive.
class GhostMenu : public engine::Component {
 public:
  engine::Event<> OnNoRevive;
  engine::Event<> OnRevive;
  // Seconds the offer stays up.
  float askTime = 5;

  bool IsAdReady() const { return false; }
  void Show() { gameObject().SetActive(true); }
};

}  // namespace game
