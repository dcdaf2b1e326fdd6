// What each scene of the build list must hold for the game to work: a piece that no scene
// creates switches its feature off without a word, so every builder is checked here.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/audio/background_music_manager.h"
#include "game/audio/game_audio_mixer.h"
#include "game/level/loading_scene.h"
#include "tests/support/launch_fixture.h"

namespace {

using SceneContentsTest = testing_support::LaunchTest;

TEST_F(SceneContentsTest, TheMenuPlaysItsMusic) {
  LaunchToMenu();
  const auto* music = OneInScene<game::BackgroundMusicManager>(game::LoadingScene::MenuScene);
  ASSERT_TRUE(music) << "the menu scene builds no music, or more than one";
  ASSERT_TRUE(music->clip);
  EXPECT_EQ(music->audioMixerGroup, game::GameAudioMixer::Music()) << "the Music switch mutes it";
  const engine::AudioSource* active = music->tracks[music->activeSource].get();
  ASSERT_TRUE(active);
  EXPECT_TRUE(active->isPlaying());
  EXPECT_GT(active->volume, 0);
}

}  // namespace
