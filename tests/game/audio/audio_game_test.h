#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/scene_object.h"
#include "tests/support/game_fixture.h"

namespace audio_game_test {

// A game test with an offline audio system, so sources really play and report it.
class AudioGameTest : public testing_support::GameTest {
 protected:
  AudioGameTest() {
    engine::AudioSystemOptions options;
    options.output = engine::AudioOutputMode::Offline;
    audio = &engine->AddSystem(std::make_unique<engine::AudioSystem>(options));
  }

  // A component whose scene settings are filled in before it wakes, as a scene builder does.
  template <class T, class Setup>
  T& Make(const std::string& name, Setup&& setup) {
    engine::SceneObject& object = engine::SceneObject::Create(name);
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    setup(component);
    object.SetActive(true);
    return component;
  }

  engine::AudioSystem* audio = nullptr;
};

}  // namespace audio_game_test
