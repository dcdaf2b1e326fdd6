// What each scene of the build list must hold for the game to work: a piece that no scene
// creates switches its feature off without a word, so every builder is checked here.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/audio/background_music_manager.h"
#include "game/audio/game_audio_mixer.h"
#include "game/core/save.h"
#include "game/level/loading_scene.h"
#include "game/scenes/build_list.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::SceneObject;

// Every component of kind T in the scene of `buildIndex`, inactive ones too.
template <class T>
std::vector<T*> InScene(int buildIndex) {
  std::vector<T*> found;
  engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(buildIndex);
  if (!scene) return found;
  for (SceneObject* root : scene->GetRootGameObjects()) {
    if (T* own = root->GetComponent<T>()) found.push_back(own);
    for (T* child : root->GetComponentsInChildren<T>(true)) {
      if (child != root->GetComponent<T>()) found.push_back(child);
    }
  }
  return found;
}

// The whole build list with an offline audio system, so music really plays.
class SceneContentsTest : public testing_support::GameTest {
 protected:
  SceneContentsTest() {
    engine::AudioSystemOptions options;
    options.output = engine::AudioOutputMode::Offline;
    engine->AddSystem(std::make_unique<engine::AudioSystem>(options));
    engine::SceneManager::SetBuildList(game::BuildList());
  }
  // Launches to the menu with consent given, as on a second start.
  void LaunchToMenu() {
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
    engine::SceneManager::LoadScene(0);
    Frames(60);
  }
};

TEST_F(SceneContentsTest, TheMenuPlaysItsMusic) {
  LaunchToMenu();
  const auto music = InScene<game::BackgroundMusicManager>(game::LoadingScene::MenuScene);
  ASSERT_EQ(music.size(), 1u) << "the menu scene builds no music";
  const game::BackgroundMusicManager& manager = *music.front();
  ASSERT_TRUE(manager.clip);
  EXPECT_EQ(manager.audioMixerGroup, game::GameAudioMixer::Music()) << "the Music switch mutes it";
  const engine::AudioSource* active = manager.tracks[manager.activeSource].get();
  ASSERT_TRUE(active);
  EXPECT_TRUE(active->isPlaying());
  EXPECT_GT(active->volume, 0);
}

}  // namespace
