#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

// The program-wide race switch. Races themselves are not run yet; the menu already lays its
// level buttons out for them while the switch is on.
class RaceManager : public engine::Component {
 public:
  static inline engine::Ref<RaceManager> instance;
  // Fired when race mode is switched on (also again while it is on, by the menu toggle, so
  // that every listener refreshes) and when it is switched off.
  engine::Event<> Begin;
  engine::Event<> End;
  // Not saved: every run of the program starts outside race mode.
  bool racingMode = false;

  // Switch on / off; each fires its list only when the switch really changes.
  void BeginMode();
  void EndMode();

 protected:
  void Awake() override;
};

}  // namespace game
