/*
 * Builds the tree of groups and lets named parameters set their volumes in decibels. A parameter
 * maps straight to a group, so SetFloat writes that group's own volumeDb and nothing else. Linear
 * gain is worked out on request by walking up the parents, which is why a change to a parent needs
 * no update of its children.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"

namespace engine {

float AudioMixerGroup::EffectiveGain() const {
  float gain = AudioMixer::DbToGain(volumeDb);
  // Stops at the first silent group, as no gain further up could change a product of 0.
  for (const AudioMixerGroup* g = parent.get(); g && gain > 0; g = g->parent.get()) {
    gain *= AudioMixer::DbToGain(g->volumeDb);
  }
  return gain;
}

AudioMixer::AudioMixer(std::string mixerName)
    : name(std::move(mixerName)),
      masterGroup(std::make_shared<AudioMixerGroup>("Master", nullptr)) {
  groups.push_back(masterGroup);
}

float AudioMixer::DbToGain(float db) {
  if (db <= kMinDb) return 0.0f;
  // Every 20 dB is a factor of ten: -20 gives 0.1, 0 gives 1 and 20 gives 10.
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::CreateGroup(const std::string& groupName,
                                                         std::shared_ptr<AudioMixerGroup> parent) {
  for (const auto& g : groups) {
    // For an existing name the `parent` argument is ignored; the group stays where it was first
    // created.
    if (g->name == groupName) return g;
  }
  auto group = std::make_shared<AudioMixerGroup>(groupName, parent ? parent : masterGroup);
  groups.push_back(group);
  return group;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    const std::string& subPath) const {
  std::vector<std::shared_ptr<AudioMixerGroup>> found;
  for (const auto& g : groups) {
    if (g->name.find(subPath) != std::string::npos) found.push_back(g);
  }
  return found;
}

void AudioMixer::ExposeVolume(const std::string& parameterName,
                              std::shared_ptr<AudioMixerGroup> group) {
  exposed[parameterName] = group ? std::move(group) : masterGroup;
}

bool AudioMixer::SetFloat(const std::string& parameterName, float db) {
  auto it = exposed.find(parameterName);
  if (it == exposed.end()) {
    Debug::LogWarning("mixer '" + name + "' has no exposed parameter '" + parameterName +
                      "': expose it with ExposeVolume first");
    return false;
  }
  // NaN would survive the clamp and spoil every gain below this group, so it counts as 0 dB.
  it->second->volumeDb = std::isnan(db) ? 0.0f : std::clamp(db, kMinDb, kMaxDb);
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameterName, float& db) const {
  auto it = exposed.find(parameterName);
  if (it == exposed.end()) return false;
  db = it->second->volumeDb;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& parameterName) {
  auto it = exposed.find(parameterName);
  if (it == exposed.end()) return false;
  it->second->volumeDb = 0;
  return true;
}

}  // namespace engine
