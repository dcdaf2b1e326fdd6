#pragma once

#include <memory>

#include "platform/dispatch/dispatch_system.h"
#include "platform/game_services/game_services_provider.h"
#include "platform/game_services/scripted_game_services.h"
#include "tests/support/game_fixture.h"

namespace testing_support {

// A game test whose game service is scripted; its answers arrive on the frame after a request,
// through the main-thread dispatcher, as the real ones do.
class GameServicesTest : public GameTest {
 protected:
  GameServicesTest() {
    engine->AddSystem(std::make_unique<platform::DispatchSystem>());
    auto scripted = std::make_unique<platform::ScriptedGameServices>();
    service = scripted.get();
    platform::GameServices::Install(std::move(scripted));
  }

  platform::ScriptedGameServices* service = nullptr;
};

}  // namespace testing_support
