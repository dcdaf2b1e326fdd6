#include "game/menus/settings_menu.h"

#include <algorithm>
#include <cmath>

#include "game/audio/ui_audio_manager.h"

namespace game {

void SettingsMenu::PlayScrollDownSound() {
  if (UIAudioManager::instance) UIAudioManager::instance->Play(kScrollSound);
}

void SettingsMenu::PlayScrollUpSound() {
  if (UIAudioManager::instance) UIAudioManager::instance->Play(kScrollSound, kUpPitch, 0);
}

void SettingsMenu::OnScrollValueChanged(engine::Vector2 v) {
  if (notch <= 0) return;
  // The elastic overshoot past either end, and the very top, are no notches of their own.
  const int last = std::max(0, static_cast<int>(std::ceil(1 / notch)) - 1);
  const int at = std::min(last, static_cast<int>(std::floor(std::clamp(v.y, 0.0f, 1.0f) / notch)));
  if (lastNotch && at != *lastNotch) {
    // Position 1 is the top of the list: a falling value shows what lies further down.
    if (at < *lastNotch) {
      PlayScrollDownSound();
    } else {
      PlayScrollUpSound();
    }
  }
  lastNotch = at;
}

}  // namespace game
