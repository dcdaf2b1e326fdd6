/*
 * Connects the options page's switches to the saved settings and to the objects that carry them
 * out. Start brings the frame-rate display back from its saved flag and then sets both toggles to
 * match. Later changes come in through SetVibration and triggerFpsCounter, which store the choice
 * and apply it. The display lives in a static reference and outlasts the page.
 */
#include "game/menus/menu_options.h"

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/toggle.h"
#include "game/audio/vibration_controller.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"

namespace game {

namespace {

constexpr const char* kNoVibrationController = "VibrationController";
constexpr const char* kWithoutVibrationController =
    "the options' vibration switch is stored but takes effect only at the next start; the "
    "background scene builds the controller";

}  // namespace

void MenuOptions::Start() {
  // A display switched on before the last restart comes back with the menu.
  ShowFpsCounter(Save::GetBool(FrameRateShownKey));
  // Follows the display itself, not the saved flag, so the toggle stays off if there was no
  // template to build one from. Setting it without notifying keeps its handlers from running.
  if (frameRateToggle) frameRateToggle->SetIsOnWithoutNotify(static_cast<bool>(fpsDisplay));
  StartVibrationToggle();
}

void MenuOptions::StartVibrationToggle() {
  if (!vibrationToggle) return;
  // The saved flag means disabled, hence the negation here and in SetVibration. A running
  // controller's own answer replaces it.
  bool allowed = !Save::GetBool(VibrationController::DisabledKey);
  if (VibrationController::instance) {
    allowed = VibrationController::instance->GetVibrationAllowed();
  } else {
    MissingPiece::Report(kNoVibrationController, kWithoutVibrationController);
  }
  vibrationToggle->SetIsOnWithoutNotify(allowed);
  // Everything bound to the toggle follows the stored value once, as if it had been flipped.
  vibrationToggle->onValueChanged.Invoke(allowed);
}

void MenuOptions::SetVibration(bool b) {
  if (VibrationController::instance) {
    VibrationController::instance->SetVibrationAllowed(b);
    return;
  }
  MissingPiece::Report(kNoVibrationController, kWithoutVibrationController);
  Save::SetBool(VibrationController::DisabledKey, !b);
}

void MenuOptions::triggerFpsCounter(bool b) {
  Save::SetBool(FrameRateShownKey, b);
  ShowFpsCounter(b);
}

void MenuOptions::ShowFpsCounter(bool b) {
  if (b) {
    if (!fpsDisplay && fpsCounter) {
      // The display survives scene changes, so the next visit to the menu finds fpsDisplay set and
      // builds no second copy.
      engine::SceneObject& display = fpsCounter.Instantiate();
      engine::SceneObject::DontDestroyOnLoad(&display);
      fpsDisplay = display;
    }
    return;
  }
  if (fpsDisplay) engine::SceneObject::Destroy(fpsDisplay.get());
  fpsDisplay = nullptr;
}

// A stored 0 becomes 1 and a stored 3 stays 3; then scene 0 is loaded in place of the open scenes.
void MenuOptions::EnableWorld2() {
  // Opens world 2 without closing worlds that were already won.
  Save::SetInt("WorldsCleared", std::max(1, Save::GetInt("WorldsCleared")));
  engine::SceneManager::LoadSceneAsync(0, engine::LoadSceneMode::Single);
}

}  // namespace game
