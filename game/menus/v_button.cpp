#include "game/menus/v_button.h"

#include "game/audio/feedback_hooks.h"
#include "game/audio/sound_hooks.h"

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

void VButton::PlaySound(const std::string& clipName, float) {
  // The interface sound player picks pitch and variance from its own table for now.
  if (IsInteractable()) SoundHooks::PlayUi(clipName);
}

}  // namespace game
