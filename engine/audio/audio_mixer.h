#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A bus that sources feed. Its attenuation multiplies with that of every group above it, so
// turning "Master" down quietens "Music" and "Effects" alike.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string groupName, std::shared_ptr<AudioMixerGroup> parentGroup)
      : name(std::move(groupName)), parent(std::move(parentGroup)) {}

  // Linear gain of this group and all above it; 0 when any of them sits at the floor.
  float EffectiveGain() const;

  const std::string name;
  const std::shared_ptr<AudioMixerGroup> parent;
  // Decibels, within [AudioMixer::kMinDb, AudioMixer::kMaxDb]; 0 unless a parameter sets it.
  float volumeDb = 0;
};

// A tree of groups under "Master", with named float parameters in decibels that drive group
// volumes (the settings screen's music and effects toggles set them).
class AudioMixer {
 public:
  // At or below this a group is silent rather than merely very quiet.
  static constexpr float kMinDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  explicit AudioMixer(std::string mixerName = "Mixer");

  static float DbToGain(float db);

  // A new group under `parent` (the master group when empty). Names are unique in a mixer:
  // asking for an existing name returns that group.
  std::shared_ptr<AudioMixerGroup> CreateGroup(const std::string& groupName,
                                               std::shared_ptr<AudioMixerGroup> parent = nullptr);
  std::shared_ptr<AudioMixerGroup> master() const { return masterGroup; }
  // Groups whose name contains `subPath` ("" gives them all), master first.
  std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(
      const std::string& subPath) const;

  // Makes the volume of `group` settable as `parameterName`.
  void ExposeVolume(const std::string& parameterName, std::shared_ptr<AudioMixerGroup> group);
  // False (and a warning) when no parameter has that name. Values are clamped to the dB range;
  // -100 therefore reads back as -80.
  bool SetFloat(const std::string& parameterName, float db);
  bool GetFloat(const std::string& parameterName, float& db) const;
  // Back to the group's 0 dB.
  bool ClearFloat(const std::string& parameterName);

  const std::string name;

 private:
  std::shared_ptr<AudioMixerGroup> masterGroup;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups;
  std::map<std::string, std::shared_ptr<AudioMixerGroup>> exposed;
};

}  // namespace engine
