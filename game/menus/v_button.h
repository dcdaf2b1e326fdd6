#pragma once

#include <string>

#include "engine/ui/button.h"

namespace game {

// The game's button: presses and releases sound, a click also ticks the vibration.
class VButton : public engine::Button {
 public:
  // Pitch of the press and of the release sound, each varied by ±pitchVariance/2.
  float pitchDown = 1;
  float pitchUp = 1;
  float pitchVariance = 0;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // Plays only while the button could be pressed, so a locked button stays silent.
  void PlaySound(const std::string& clipName, float pitch);
  // Runs the click list as a tap would, without the tap's conditions (the back key).
  void InvokeManually() { onClick.Invoke(); }

 protected:
  void Start() override;
};

}  // namespace game
