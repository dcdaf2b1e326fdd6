#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/toggle.h"
#include "game/persistence/preference_bound_widgets.h"

namespace game {

// An options switch that mutes one mixer channel. `parameterName` is both the mixer's exposed
// volume and the save key of a bool that is true while the channel is muted.
class VolumeToggle : public engine::Component {
 public:
  engine::Ref<engine::Toggle> toggle;
  std::shared_ptr<engine::AudioMixer> mixer;
  std::string parameterName;

  // On: the channel at 0 dB; off: muted.
  void SetVolume(bool active);

  // The level of a muted channel.
  static constexpr float kMutedDb = -80.0f;

 protected:
  void Start() override;
};

// A remembered switch that also mutes the mixer parameter named by PreferenceName. It keeps its
// state where every TogglePreference does, so it suits a single switch of a scene.
class AudioVolumeToggle : public TogglePreference {
 public:
  std::shared_ptr<engine::AudioMixer> audioMixer;

  void OnToggleChanged(bool b) override;

  // The level of a switched-off parameter (the mixer reads it as its floor).
  static constexpr float kOffDb = -100.0f;
};

}  // namespace game
