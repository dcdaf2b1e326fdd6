/*
 * Checks how the mixer turns decibels into gain, lets named parameters drive group volumes and
 * multiplies gains down the group tree. No audio system is needed, as the results are read
 * straight from the mixer and its groups.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_mixer.h"
#include "engine/core/debug.h"

namespace {

TEST(AudioMixerTest, DecibelsToGain) {
  struct Case {
    float db, gain;
  };
  // Both ends are limited: 40 dB gives the same gain of 10 as 20 dB, and -80 dB already counts as
  // silence.
  for (const Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{20, 10}, Case{40, 10}, Case{-80, 0},
                       Case{-100, 0}}) {
    EXPECT_NEAR(engine::AudioMixer::DbToGain(c.db), c.gain, 1e-4) << c.db;
  }
}

TEST(AudioMixerTest, ExposedParametersDriveGroupsAndClampToTheRange) {
  engine::AudioMixer mixer;
  auto music = mixer.CreateGroup("Music");
  mixer.ExposeVolume("MusicVolume", music);
  // Starts away from 0, so that the 0 checked below must have been written by GetFloat.
  float db = 1;
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
  EXPECT_EQ(db, 0);
  EXPECT_TRUE(mixer.SetFloat("MusicVolume", -100));
  mixer.GetFloat("MusicVolume", db);
  EXPECT_EQ(db, engine::AudioMixer::kMinDb);
  EXPECT_EQ(music->EffectiveGain(), 0);
  EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
  EXPECT_EQ(music->EffectiveGain(), 1);
}

TEST(AudioMixerTest, ParentGroupsMultiply) {
  engine::AudioMixer mixer;
  auto effects = mixer.CreateGroup("Effects");
  auto ui = mixer.CreateGroup("UI", effects);
  mixer.ExposeVolume("MasterVolume", mixer.master());
  mixer.ExposeVolume("EffectsVolume", effects);
  mixer.SetFloat("MasterVolume", -6.0206f);
  mixer.SetFloat("EffectsVolume", -6.0206f);
  // The group has no parameter of its own: 0.5 from its parent times 0.5 from the master.
  EXPECT_NEAR(ui->EffectiveGain(), 0.25f, 1e-4);
  EXPECT_EQ(mixer.CreateGroup("UI"), ui);
  EXPECT_EQ(mixer.FindMatchingGroups("").size(), 3u);
}

TEST(AudioMixerTest, UnknownParameterIsAWarningNotAChange) {
  engine::AudioMixer mixer;
  engine::LogCapture log;
  EXPECT_FALSE(mixer.SetFloat("MusicVolme", -80));
  float db = 0;
  EXPECT_FALSE(mixer.GetFloat("MusicVolme", db));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
  EXPECT_EQ(mixer.master()->EffectiveGain(), 1);
}

}  // namespace
