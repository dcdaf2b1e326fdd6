/*
 * Holds the race switch and announces its changes through Begin and End. The flag also follows
 * when either event is invoked directly, and a log-out ends the mode through EndMode, which does
 * nothing if it is already off.
 */
#include "game/ranked/race_manager.h"

#include "engine/core/debug.h"
#include "game/core/missing_piece.h"
#include "game/core/static_instance.h"
#include "game/services/play_games_controller.h"

namespace game {

void RaceManager::Awake() {
  if (!TryTakeInstance(instance, *this))
    engine::Debug::LogWarning("RankedManager already existing");
  racingMode = false;
  // Whoever invokes the lists directly (the toggle) moves the switch too.
  Begin.Subscribe([this] { racingMode = true; });
  End.Subscribe([this] { racingMode = false; });
}

void RaceManager::Start() {
  controller = PlayGamesController::instance;
  if (!controller) {
    MissingPiece::Report("PlayGamesController", "race mode stays on after a log-out");
    return;
  }
  logOutToken = controller->OnLogOut.Subscribe([this] { EndMode(); });
}

void RaceManager::OnDestroy() {
  if (controller) controller->OnLogOut.Unsubscribe(logOutToken);
}

void RaceManager::BeginMode() {
  if (racingMode) return;
  // Set before the event goes out, so that listeners reading racingMode see the new value.
  racingMode = true;
  Begin.Invoke();
}

void RaceManager::EndMode() {
  if (!racingMode) return;
  racingMode = false;
  End.Invoke();
}

}  // namespace game
