/*
 * Ties options switches to mixer levels and remembers them, storing "muted" as the inverse of the
 * switch.
 */
#include "game/audio/volume_toggle.h"

#include "game/core/save.h"

namespace game {

void VolumeToggle::Start() {
  if (!toggle) return;
  // Set silently before subscribing; the Invoke below then applies the restored state to the mixer
  // once.
  toggle->SetIsOnWithoutNotify(!Save::GetBool(parameterName));
  // The weak check in the handler covers a toggle that outlives this component.
  engine::Ref<VolumeToggle> self(this);
  toggle->onValueChanged.Subscribe([self](bool active) {
    if (self) self->SetVolume(active);
  });
  toggle->onValueChanged.Invoke(toggle->isOn());
}

void VolumeToggle::SetVolume(bool active) {
  if (mixer) mixer->SetFloat(parameterName, active ? 0.0f : kMutedDb);
  Save::SetBool(parameterName, !active);
}

void AudioVolumeToggle::OnToggleChanged(bool b) {
  TogglePreference::OnToggleChanged(b);
  if (audioMixer) audioMixer->SetFloat(PreferenceName, b ? 0.0f : kOffDb);
}

}  // namespace game
