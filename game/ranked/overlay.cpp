/*
 * Shows a child object according to race mode: Start takes the present state, then Begin and End
 * move it until OnDestroy unsubscribes.
 */
#include "game/ranked/overlay.h"

#include "game/core/missing_piece.h"
#include "game/ranked/race_manager.h"

namespace game {

void Overlay::Start() {
  race = RaceManager::instance;
  // The events report later changes only, so the present state is read once here.
  SetShown(race && race->racingMode);
  if (!race) {
    MissingPiece::Report("RaceManager", "race mode can never be switched on");
    return;
  }
  beginToken = race->Begin.Subscribe([this] { SetShown(true); });
  endToken = race->End.Subscribe([this] { SetShown(false); });
}

void Overlay::OnDestroy() {
  if (!race) return;
  race->Begin.Unsubscribe(beginToken);
  race->End.Unsubscribe(endToken);
}

void Overlay::SetShown(bool shown) {
  if (overlay) overlay->SetActive(shown);
}

}  // namespace game
