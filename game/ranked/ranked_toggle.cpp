/*
 * Keeps a menu toggle, the login state and race mode in step. Start works out the first value,
 * subscribes, and applies that value once; afterwards the toggle's value change is what drives
 * race mode through OnToggle and Apply. Login events go to SetUsable instead, which sets whether
 * the toggle can be pressed and how both images are tinted.
 */
#include "game/ranked/ranked_toggle.h"

#include "game/audio/feedback_hooks.h"
#include "game/core/missing_piece.h"
#include "game/ranked/race_manager.h"
#include "game/services/play_games_controller.h"

namespace game {

void RankedToggle::Start() {
  if (image1) image1sprite = image1->sprite;
  controller = PlayGamesController::instance;
  race = RaceManager::instance;
  const bool loggedIn = controller && controller->loggedIn();
  // Before the change list is subscribed: setting the start value fires nothing.
  if (toggle) toggle->SetIsOnWithoutNotify(race && race->racingMode && loggedIn);
  if (!loggedIn) SetUsable(false);
  if (!controller) {
    MissingPiece::Report("PlayGamesController", "the race switch can never be used");
  }
  if (!race) MissingPiece::Report("RaceManager", "race mode can never be switched on");
  Subscribe();
  // Brings race mode in line with the toggle (off after a log-out), without the button's
  // vibration: nobody pressed anything.
  Apply(toggle && toggle->isOn());
}

void RankedToggle::Subscribe() {
  if (toggle) valueToken = toggle->onValueChanged.Subscribe([this](bool b) { OnToggle(b); });
  if (controller) {
    logInToken = controller->OnLogIn.Subscribe([this] { SetUsable(true); });
    logOutToken = controller->OnLogOut.Subscribe([this] { SetUsable(false); });
  }
  if (race) {
    // Unlike the silent setter in Start, this one notifies, so the end of a race turns a lit
    // toggle off by way of OnToggle(false) and its EndMode call.
    endToken = race->End.Subscribe([this] {
      if (toggle) toggle->SetIsOn(false);
    });
  }
}

// The callbacks capture a bare `this`, so one left behind on the longer-lived race manager or
// controller would run on a destroyed menu.
void RankedToggle::OnDestroy() {
  if (toggle) toggle->onValueChanged.Unsubscribe(valueToken);
  if (controller) {
    controller->OnLogIn.Unsubscribe(logInToken);
    controller->OnLogOut.Unsubscribe(logOutToken);
  }
  if (race) race->End.Unsubscribe(endToken);
}

void RankedToggle::SetUsable(bool usable) {
  if (toggle) toggle->SetInteractable(usable);
  const engine::Color tint =
      usable ? engine::Color::white() : engine::Color{1, 1, 1, kUnusableAlpha};
  for (engine::Image* image : {image1.get(), image2.get()}) {
    if (image) image->color = tint;
  }
}

void RankedToggle::OnToggle(bool b) {
  VibrationHooks::Vibrate("Button");
  Apply(b);
}

// Start calls this too, so with the toggle off or absent EndMode runs even when race mode was not
// on.
void RankedToggle::Apply(bool b) {
  if (b) {
    if (image1) image1->gameObject().SetActive(false);
    if (race) race->Begin.Invoke();
  } else {
    if (image1) image1->gameObject().SetActive(true);
    if (race) race->EndMode();
  }
}

void RankedToggle::ShowLeaderboardUI() {
  if (PlayGamesController* services = controller.get()) services->ShowLeaderboardUI();
}

}  // namespace game
