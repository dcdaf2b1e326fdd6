#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/services/play_games_controller.h"

namespace game {

// A sign-in button that is there only while the player is logged out: its scene object hides
// on OnLogIn and shows on OnLogOut.
class GooglePlayLoginOnlyButton : public engine::Component {
 public:
  // Invoked after a login that this button asked for (scene settings subscribe to it).
  engine::Event<> manualLoginEvent;

  // Signs in; the next login also invokes manualLoginEvent, once however often this is pressed.
  void Login();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Hide();
  void Show();

  engine::Ref<PlayGamesController> controller;
  engine::EventToken hideToken = 0;
  engine::EventToken showToken = 0;
  engine::EventToken manualToken = 0;
};

}  // namespace game
