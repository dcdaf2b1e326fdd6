#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/services/play_games_controller.h"

namespace game {

// A button that is usable only while the player is logged in to the game services: enabled on
// OnLogIn, disabled on OnLogOut. Enabled it is interactable and white; disabled it is not
// interactable and shows white at alpha 0.5882353 (150 of 255). Its click calls Open().
class LoginEnabledButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;  // scene setting

  // Alpha of the disabled look.
  static constexpr float kDisabledAlpha = 0.5882353f;

  void Enable();
  void Disable();

 protected:
  void Start() override;
  void OnDestroy() override;
  // What a click opens.
  virtual void Open() = 0;

 private:
  engine::Ref<PlayGamesController> controller;  // the one subscribed to
  engine::EventToken logInToken = 0;
  engine::EventToken logOutToken = 0;
  engine::EventToken clickToken = 0;
};

}  // namespace game
