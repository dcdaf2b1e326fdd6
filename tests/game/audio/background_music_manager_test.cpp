#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "game/audio/background_music_manager.h"
#include "game/audio/feedback_hooks.h"
#include "tests/engine/audio/audio_test_support.h"
#include "tests/game/audio/audio_game_test.h"

namespace {

using audio_game_test::AudioGameTest;
using game::BackgroundMusicManager;

class MusicTest : public AudioGameTest {
 protected:
  BackgroundMusicManager& Music(double seconds, float loopStart = 0) {
    return Make<BackgroundMusicManager>("Music", [&](auto& m) {
      m.clip = audio_test::Sine(seconds, 220, 8000);
      m.loopStartTime = loopStart;
    });
  }
  // Frames until `done` holds, at most `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
};

// A 60 s clip looping from 8 s: the second player takes over exactly at the clip's end, from
// 8 s, and hands back 52 s later; the music never stops in between.
TEST_F(MusicTest, LoopSwitchesAtTheClipEndAndRestartsAtTheLoopPoint) {
  BackgroundMusicManager& music = Music(60, 8);
  music.PlayMusic();
  const double start = audio->dspTime();
  const int firstSwitch = FramesUntil([&] { return music.activeSource == 1; }, 4000);
  EXPECT_NEAR(firstSwitch / 60.0, 59.985, 1.0 / 60);
  FramesUntil([&] { return music.tracks[1]->time() > 8.0f; }, 10);
  EXPECT_NEAR(audio->dspTime() - start - 60, music.tracks[1]->time() - 8, 0.02);
  EXPECT_FALSE(music.tracks[0]->isPlaying());

  const int secondSwitch = FramesUntil([&] { return music.activeSource == 0; }, 4000);
  EXPECT_NEAR((firstSwitch + secondSwitch + 1) / 60.0, 60 + 51.985, 2.0 / 60);
  Frames(2);
  EXPECT_TRUE(music.tracks[0]->isPlaying());
  EXPECT_NEAR(music.tracks[0]->time(), 8.0f, 0.05f);
}

TEST_F(MusicTest, PauseKeepsThePlaceAndPlayGoesOnFromIt) {
  BackgroundMusicManager& music = Music(10);
  music.PlayMusic();
  Frames(60);
  music.PauseMusic();
  Frames(60);
  const float kept = music.tracks[0]->time();
  EXPECT_NEAR(kept, 1.0f, 0.05f);
  EXPECT_FALSE(music.playScheduled.IsRunning());
  music.PlayMusic();
  EXPECT_TRUE(music.playScheduled.IsRunning());
  Frames(30);
  EXPECT_NEAR(music.tracks[0]->time(), kept + 0.5f, 0.05f);
  music.RestartMusic();
  EXPECT_NEAR(music.tracks[0]->time(), 0.0f, 0.02f);
}

TEST_F(MusicTest, PlayDoesNothingWhileTheOtherPlayerStillSounds) {
  BackgroundMusicManager& music = Music(10);
  music.tracks[1]->Play();
  music.PlayMusic();
  EXPECT_FALSE(music.tracks[0]->isPlaying());
  EXPECT_FALSE(music.playScheduled.IsRunning());
}

// Volume 1 and fade-in time 0.5: 25 steps of 0.02 s of real time, even with the game paused.
TEST_F(MusicTest, FadeInTakesTwentyFiveStepsInRealTime) {
  BackgroundMusicManager& music = Music(10);
  engine::Time::SetTimeScale(0);
  game::MusicHooks::FadeIn();
  int steps = 1;
  float last = music.tracks[0]->volume;
  for (int i = 0; i < 200 && music.tracks[0]->volume < 1; ++i) {
    Frames(1);
    if (music.tracks[0]->volume != last) ++steps;
    last = music.tracks[0]->volume;
  }
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(steps, 25);
  EXPECT_TRUE(music.tracks[0]->isPlaying());
}

// Fading in during a fade-out stops the fade-out and rises again from silence, where the music
// was (a fade is not a restart); a finished fade-out leaves the music paused with the other
// player ready at full volume.
TEST_F(MusicTest, FadeInInterruptsAFadeOut) {
  BackgroundMusicManager& music = Music(10);
  music.fadeOutTime = 1;
  music.PlayMusic();
  music.FadeOutMusic();
  Frames(20);
  EXPECT_TRUE(music.fadeOutRunning);
  const float place = music.tracks[0]->time();
  music.FadeInMusic();
  EXPECT_FALSE(music.fadeOut.IsRunning());
  EXPECT_LT(music.tracks[0]->volume, 0.1f);
  EXPECT_NEAR(music.tracks[0]->time(), place, 0.05f) << "the music went back to its start";
  Frames(60);
  EXPECT_GE(music.tracks[0]->volume, 1.0f);

  music.FadeOutMusic();
  Frames(120);
  EXPECT_FALSE(music.fadeOutRunning);
  EXPECT_LE(music.tracks[0]->volume, 0.0f);
  EXPECT_FLOAT_EQ(music.tracks[1]->volume, 1.0f);
  EXPECT_FALSE(music.tracks[0]->isPlaying());
}

// A fade-in over a pending loop switch keeps one switch, so the music changes players once
// per pass.
TEST_F(MusicTest, RepeatedPlaysKeepASingleLoopSwitch) {
  BackgroundMusicManager& music = Music(2);
  music.PlayMusic();
  Frames(30);
  music.FadeInMusic();
  int switches = 0;
  int last = music.activeSource;
  for (int i = 0; i < 5 * 60; ++i) {
    Frames(1);
    if (music.activeSource != last) ++switches;
    last = music.activeSource;
  }
  EXPECT_EQ(switches, 2);
}

}  // namespace
