#include "game/services/login_enabled_button.h"

#include "engine/ui/graphic.h"
#include "game/core/missing_piece.h"

namespace game {

void LoginEnabledButton::Start() {
  controller = PlayGamesController::instance;
  if (controller && controller->loggedIn())
    Enable();
  else
    Disable();
  if (button) {
    clickToken = button->onClick.Subscribe([this] { Open(); });
  }
  if (!controller) {
    MissingPiece::Report("PlayGamesController",
                         "the achievements and leaderboard buttons stay disabled");
    return;
  }
  logInToken = controller->OnLogIn.Subscribe([this] { Enable(); });
  logOutToken = controller->OnLogOut.Subscribe([this] { Disable(); });
}

void LoginEnabledButton::OnDestroy() {
  if (controller) {
    controller->OnLogIn.Unsubscribe(logInToken);
    controller->OnLogOut.Unsubscribe(logOutToken);
  }
  if (button) button->onClick.Unsubscribe(clickToken);
}

void LoginEnabledButton::Enable() {
  if (!button) return;
  button->SetInteractable(true);
  if (button->targetGraphic) button->targetGraphic->color = engine::Color::white();
}

void LoginEnabledButton::Disable() {
  if (!button) return;
  button->SetInteractable(false);
  // The disabled look is the graphic's own colour: the button's grey tint would darken it.
  button->colors.disabledColor = engine::Color::white();
  // Red 155 on a scale that ends at 1 is full white, like the green and blue.
  if (button->targetGraphic) button->targetGraphic->color = {1, 1, 1, kDisabledAlpha};
}

}  // namespace game
