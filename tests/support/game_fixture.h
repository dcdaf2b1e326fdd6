#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "game/core/game_statics.h"
#include "tests/support/engine_fixture.h"

namespace testing_support {

// An engine plus a fresh data folder and cleared game statics, so no test sees another's
// save store, singletons or play mode.
class GameTest : public EngineTest {
 protected:
  GameTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pt-game-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder = pattern;
    engine::Application::SetPersistentDataPath(folder.string());
    game::ResetGameStatics();
  }
  ~GameTest() override {
    engine.reset();
    game::ResetGameStatics();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::filesystem::path folder;
  // Keeps routine log lines ("Save to disk") out of the test output.
  engine::LogCapture log;
};

}  // namespace testing_support
