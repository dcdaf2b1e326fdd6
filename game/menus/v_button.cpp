/*
 * Sounds the press and the release, then hands each event to the base button. The vibration sits
 * in the click list itself, so InvokeManually sets it off too, but without the two sounds.
 */
#include "game/menus/v_button.h"

#include "game/audio/feedback_hooks.h"
#include "game/audio/ui_audio_manager.h"

namespace game {

void VButton::Start() {
  // The hook does nothing until a vibration controller installs itself.
  onClick.Subscribe([] { VibrationHooks::Vibrate("Button"); });
}

void VButton::OnPointerDown(engine::PointerEventData& eventData) {
  PlaySound("ButtonDown", pitchDown);
  engine::Button::OnPointerDown(eventData);
}

void VButton::OnPointerUp(engine::PointerEventData& eventData) {
  PlaySound("ButtonUp", pitchUp);
  engine::Button::OnPointerUp(eventData);
}

void VButton::PlaySound(const std::string& clipName, float pitch) {
  if (!IsInteractable() || !UIAudioManager::instance) return;
  UIAudioManager::instance->Play(clipName, pitch, pitchVariance);
}

}  // namespace game
