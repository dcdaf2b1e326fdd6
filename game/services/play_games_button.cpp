#include "game/services/play_games_button.h"

#include "game/core/missing_piece.h"
#include "platform/game_services/game_services_provider.h"

namespace game {

void PlayGamesButton::Start() {
  controller = PlayGamesController::instance;
  if (controller && controller->loggedIn())
    ShowLoggedIn();
  else
    ShowLoggedOut();
  if (!controller) {
    MissingPiece::Report("PlayGamesController", "the sign-in switch cannot sign in");
  } else {
    logInToken = controller->OnLogIn.Subscribe([this] { ShowLoggedIn(); });
    logOutToken = controller->OnLogOut.Subscribe([this] { ShowLoggedOut(); });
  }
  if (toggle)
    toggleToken = toggle->onValueChanged.Subscribe([this](bool on) { ToggleChanged(on); });
}

void PlayGamesButton::OnDestroy() {
  if (controller) {
    controller->OnLogIn.Unsubscribe(logInToken);
    controller->OnLogOut.Unsubscribe(logOutToken);
  }
  if (toggle) toggle->onValueChanged.Unsubscribe(toggleToken);
}

void PlayGamesButton::ShowLoggedIn() {
  if (text) text->text = TextLogedIn + GetGameServiceName();
  if (image) image->color = ColorLogedIn;
  // The look follows the state; it is no request to sign in again.
  if (toggle) toggle->SetIsOnWithoutNotify(true);
}

void PlayGamesButton::ShowLoggedOut() {
  if (text) text->text = TextLogedOut + GetGameServiceName();
  if (image) image->color = ColorLogedOut;
  if (toggle) toggle->SetIsOnWithoutNotify(false);
}

void PlayGamesButton::ToggleChanged(bool connect) {
  if (!controller) return;
  if (!connect) {
    controller->LogOut();
  } else if (!controller->loggedIn()) {
    controller->Authenticate();
  }
  // The switch shows the login, not the request: it flips when the service answers, and a
  // refused sign-in leaves it off.
  if (toggle) toggle->SetIsOnWithoutNotify(controller->loggedIn());
}

std::string PlayGamesButton::GetGameServiceName() {
  return platform::GameServices::Current().ServiceName();
}

}  // namespace game
