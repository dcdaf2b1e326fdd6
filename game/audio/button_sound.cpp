/*
 * Plays press and release clicks through the shared interface player, once started and while a
 * toggle beside it is usable.
 */
#include "game/audio/button_sound.h"

#include "engine/core/scene_object.h"
#include "game/audio/ui_audio_manager.h"

namespace game {

void ButtonSound::Awake() {
  toggle = GetComponent<engine::Toggle>();
}

void ButtonSound::Start() {
  listening = true;
}

void ButtonSound::OnPointerDown(engine::PointerEventData&) {
  if (listening) PlaySound("ButtonDown", pitchDown);
}

void ButtonSound::OnPointerUp(engine::PointerEventData&) {
  if (listening) PlaySound("ButtonUp", pitchUp);
}

void ButtonSound::PlaySound(const std::string& clipName, float pitch) {
  // Without an interface player the click is simply dropped.
  if (ToggleCondition() && UIAudioManager::instance) {
    UIAudioManager::instance->Play(clipName, pitch, pitchVariance);
  }
}

bool ButtonSound::ToggleCondition() const {
  // A plain button has no toggle, so nothing holds its click back here.
  if (!toggle) return true;
  return toggle->isActiveAndEnabled() && toggle->IsInteractable();
}

}  // namespace game
