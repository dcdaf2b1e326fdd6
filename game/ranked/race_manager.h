#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

class PlayGamesController;

// The program-wide race switch: while it is on, the menu's level buttons start races over whole
// regions, which the world scene's GameManager runs. A log-out switches it off: races post to the
// game services' leaderboards.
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
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<PlayGamesController> controller;  // the one subscribed to
  engine::EventToken logOutToken = 0;
};

}  // namespace game
