/*
 * Passes named moments from VibrationHooks to the platform's haptics, each with its configured
 * kind. All of them go through Vibrate, which checks the player's choice on every call, so a
 * changed setting applies from the next moment on.
 */
#include "game/audio/vibration_controller.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/audio/feedback_hooks.h"
#include "game/core/save.h"
#include "game/core/static_instance.h"

namespace game {
void VibrationController::SetVibrationAllowed(bool allowed) {
  // The save store holds the opposite of the flag, so an absent key can mean that vibration is on.
  Save::SetBool(DisabledKey, !allowed);
  vibrateAllowed = allowed;
}

void VibrationController::Awake() {
  if (!TryTakeInstance(instance, *this)) engine::Debug::LogWarning("Two Singletons running");
  vibrateAllowed = !Save::GetBool(DisabledKey);
  gameObject().SetActive(true);
  VibrationHooks::vibrate = [](const std::string& moment) {
    if (instance) instance->Moment(moment);
  };
}

void VibrationController::OnDestroy() {
  // Only the controller that holds `instance` may remove the hook.
  if (instance.get() != this) return;
  instance.Reset();
  VibrationHooks::vibrate = nullptr;
}

void VibrationController::Vibrate(platform::HapticKind kind) {
  if (vibrateAllowed) platform::Haptics::Current().Play(kind);
}

void VibrationController::Moment(const std::string& moment) {
  if (moment == "Button") Button();
  if (moment == "Jump") Jump();
  if (moment == "Spawn") Spawn();
  if (moment == "Goal") Goal();
  if (moment == "Death") Death();
}

}  // namespace game
