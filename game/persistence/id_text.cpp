/*
 * Writes the current save identifier into a text, once in Start and again whenever the login state
 * changes.
 */
#include "game/persistence/id_text.h"

#include "engine/ui/text.h"
#include "game/core/missing_piece.h"
#include "game/persistence/player_data_sync.h"
#include "game/services/play_games_controller.h"

namespace game {

void IDText::Start() {
  Refresh();
  // Kept so that OnDestroy unsubscribes from the very object subscribed to here; the handlers
  // capture a bare `this` and must not outlive it.
  controller = PlayGamesController::instance;
  if (!controller) {
    MissingPiece::Report("PlayGamesController", "the save identity shown is not refreshed");
    return;
  }
  logInToken = controller->OnLogIn.Subscribe([this] { Refresh(); });
  logOutToken = controller->OnLogOut.Subscribe([this] { Refresh(); });
}

void IDText::OnDestroy() {
  if (!controller) return;
  controller->OnLogIn.Unsubscribe(logInToken);
  controller->OnLogOut.Unsubscribe(logOutToken);
}

void IDText::Refresh() {
  if (text) text->text = PlayerDataSync::GetIdentifier();
}

}  // namespace game
