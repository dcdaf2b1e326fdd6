#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// The settings list's scroll sounds: a tick for every notch the list passes, higher when it
// moves up.
class SettingsMenu : public engine::Component {
 public:
  // Normalized scroll distance between two ticks; the scene sets it to one row of its list.
  float notch = 0.25f;

  void PlayScrollDownSound();
  void PlayScrollUpSound();
  // Bound to the list's value changes: plays a tick whenever the list crosses a notch.
  void OnScrollValueChanged(engine::Vector2 v);

  static constexpr const char* kScrollSound = "ScrollMenu";
  static constexpr float kUpPitch = 1.2f;

 private:
  // The notch the list last rested in; empty until the first move.
  std::optional<int> lastNotch;
};

}  // namespace game
