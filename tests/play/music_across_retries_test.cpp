/*
 * Runs a level without taps through several deaths and samples its music after every frame. Two
 * things are tracked across the retries: the longest unbroken silence once the music has first
 * sounded, and the playing position of the first track, which must not jump back. The death count
 * at the end proves that retries really took place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/audio/background_music_manager.h"
#include "game/level/game_manager.h"
#include "tools/level_solver/level_session.h"

namespace {

// Searches the roots of each scene and their children, and returns the first match or null. The
// test calls it every frame, so it holds no pointer across a retry.
game::BackgroundMusicManager* FindMusic(engine::Engine& engine) {
  for (const auto& scene : engine.scenes) {
    for (engine::SceneObject* root : scene->GetRootGameObjects()) {
      if (auto* music = root->GetComponentInChildren<game::BackgroundMusicManager>()) return music;
    }
  }
  return nullptr;
}

// W1R2L1 without a tap: the character dies on its first spikes about two seconds into every
// attempt, so fourteen seconds hold three deaths and their retries.
TEST(MusicAcrossRetries, TheLevelMusicSinksUnderARetryAndGoesOnWhereItWas) {
  engine::LogCapture log;
  level_tools::LevelSession session({"W1R2L1", "easy", {}, false, {}});
  ASSERT_EQ(session.Error(), "");
  engine::AudioSystemOptions offline;
  offline.output = engine::AudioOutputMode::Offline;
  session.Engine().AddSystem(std::make_unique<engine::AudioSystem>(offline));

  int silentFrames = 0, longestSilence = 0;
  float lastPlace = 0;
  bool started = false;
  for (int frame = 0; frame < 60 * 14; ++frame) {
    session.Frames(1);
    game::BackgroundMusicManager* music = FindMusic(session.Engine());
    ASSERT_NE(music, nullptr) << "the world scene has no music";
    engine::AudioSource* track = music->tracks[music->activeSource].get();
    const bool sounds = track && track->isPlaying() && track->volume > 0;
    started = started || sounds;
    if (!started) continue;
    // One sounding frame resets the count, so the limit of 12 frames, 0.2 s, applies to a single
    // gap and not to their sum.
    silentFrames = sounds ? 0 : silentFrames + 1;
    longestSilence = std::max(longestSilence, silentFrames);
    if (track && music->activeSource == 0) {
      EXPECT_GE(track->time(), lastPlace - 0.01f) << "the music went back at frame " << frame;
      lastPlace = track->time();
    }
  }
  game::GameManager* manager = session.Manager();
  ASSERT_NE(manager, nullptr);
  EXPECT_GE(manager->deaths, 3);
  EXPECT_LE(longestSilence, 12) << "the music stopped for " << longestSilence << " frames";
}

}  // namespace
