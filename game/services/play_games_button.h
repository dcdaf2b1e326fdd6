#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/services/play_games_controller.h"

namespace game {

// The sign-in switch: shows whether the player is logged in to the game services, and turning
// it off signs out, turning it on signs in. Its text is the state's text followed by the
// service's name.
class PlayGamesButton : public engine::Component {
 public:
  // Scene settings.
  engine::Color ColorLogedIn = engine::Color::white();
  engine::Color ColorLogedOut = engine::Color::white();
  std::string TextLogedIn;
  std::string TextLogedOut;
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> image;

  // The toggle's change: off signs out, on signs in unless already logged in.
  void ToggleChanged(bool connect);
  // The name of the game service, as its provider gives it.
  static std::string GetGameServiceName();

  void ShowLoggedIn();
  void ShowLoggedOut();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<PlayGamesController> controller;
  engine::EventToken logInToken = 0;
  engine::EventToken logOutToken = 0;
  engine::EventToken toggleToken = 0;
};

}  // namespace game
