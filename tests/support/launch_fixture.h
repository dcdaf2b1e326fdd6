#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/core/save.h"
#include "game/scenes/build_list.h"
#include "tests/support/game_fixture.h"

namespace testing_support {

// The game's whole build list, with an offline audio system so music really plays: tests of
// what the real scenes hold and do.
class LaunchTest : public GameTest {
 protected:
  LaunchTest() {
    engine::AudioSystemOptions options;
    options.output = engine::AudioOutputMode::Offline;
    engine->AddSystem(std::make_unique<engine::AudioSystem>(options));
    engine::SceneManager::SetBuildList(game::BuildList());
  }

  // Launches to the menu with consent given, as on a second start, and lets it run a second.
  void LaunchToMenu() {
    game::Save::SetBool("GDPRConsent", true);
    game::Save::SetInt("timesAppStarted", 2);
    engine::SceneManager::LoadScene(0);
    Frames(60);
  }

  // Every component of kind T in the loaded scene of `buildIndex`, inactive ones too.
  template <class T>
  static std::vector<T*> InScene(int buildIndex) {
    std::vector<T*> found;
    engine::Scene* scene = engine::SceneManager::GetSceneByBuildIndex(buildIndex);
    if (!scene) return found;
    for (engine::SceneObject* root : scene->GetRootGameObjects()) {
      for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
  }

  // The one component of kind T in the scene, or null when there is none or more than one.
  template <class T>
  static T* OneInScene(int buildIndex) {
    const std::vector<T*> found = InScene<T>(buildIndex);
    return found.size() == 1 ? found.front() : nullptr;
  }
};

}  // namespace testing_support
