#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/haptics/haptics_service.h"

namespace game {

// Haptic feedback for the five moments of the game, unless the player switched it off in the
// options. The level play and the character reach it through VibrationHooks.
class VibrationController : public engine::Component {
 public:
  static inline engine::Ref<VibrationController> instance;
  // Save key: true while the player has vibration off.
  static constexpr const char* DisabledKey = "vibrationDisabled";

  // Read from the save store when the controller is created; true on a fresh install.
  bool vibrateAllowed = true;
  platform::HapticKind buttonVibrationType = platform::HapticKind::Selection;
  platform::HapticKind jumpVibrationType = platform::HapticKind::LightImpact;
  platform::HapticKind spawnVibrationType = platform::HapticKind::MediumImpact;
  platform::HapticKind goalVibrationType = platform::HapticKind::Success;
  platform::HapticKind deathVibrationType = platform::HapticKind::Warning;

  // The options menu's switch; the choice is kept in the save store.
  void SetVibrationAllowed(bool allowed);
  bool GetVibrationAllowed() const { return vibrateAllowed; }

  void Button() { Vibrate(buttonVibrationType); }
  void Jump() { Vibrate(jumpVibrationType); }
  void Spawn() { Vibrate(spawnVibrationType); }
  void Goal() { Vibrate(goalVibrationType); }
  void Death() { Vibrate(deathVibrationType); }

  static void ResetStaticsForTesting() { instance.Reset(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Vibrate(platform::HapticKind kind);
  // "Button", "Jump", "Spawn", "Goal" or "Death"; any other name does nothing.
  void Moment(const std::string& moment);
};

}  // namespace game
