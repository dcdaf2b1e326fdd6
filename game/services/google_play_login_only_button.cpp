/*
 * Shows the sign-in button only while the player is logged out. Start hides it if a login already
 * exists and then follows the controller's login and logout events. Those subscriptions last until
 * OnDestroy, so the hidden button still hears the logout that brings it back.
 */
#include "game/services/google_play_login_only_button.h"

#include "engine/core/scene_object.h"
#include "game/core/missing_piece.h"

namespace game {

void GooglePlayLoginOnlyButton::Start() {
  controller = PlayGamesController::instance;
  if (!controller) {
    MissingPiece::Report("PlayGamesController", "the sign-in button cannot sign in");
    return;
  }
  if (controller->loggedIn()) Hide();
  hideToken = controller->OnLogIn.Subscribe([this] { Hide(); });
  showToken = controller->OnLogOut.Subscribe([this] { Show(); });
}

void GooglePlayLoginOnlyButton::OnDestroy() {
  if (!controller) return;
  controller->OnLogIn.Unsubscribe(hideToken);
  controller->OnLogOut.Unsubscribe(showToken);
  controller->OnLogIn.Unsubscribe(manualToken);
}

void GooglePlayLoginOnlyButton::Hide() {
  gameObject().SetActive(false);
}

void GooglePlayLoginOnlyButton::Show() {
  gameObject().SetActive(true);
}

void GooglePlayLoginOnlyButton::Login() {
  if (!controller) return;
  controller->Authenticate();
  // Drops the subscription of an earlier press, so repeated presses do not stack up and invoke the
  // event several times.
  controller->OnLogIn.Unsubscribe(manualToken);
  manualToken = controller->OnLogIn.Subscribe([this] { manualLoginEvent.Invoke(); });
}

}  // namespace game
