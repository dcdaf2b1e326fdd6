/*
 * Puts the desktop game service into the platform's slot, switches its leaderboards between this
 * machine and the cloud, and empties the slot at the end. The slot takes over ownership on
 * installing, so later calls reach the service through GameServices::Current and test its type.
 */
#include "app/game_services_setup.h"

#include <memory>
#include <string>

#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "game/core/asset_path.h"
#include "game/services/service_pages.h"
#include "platform/cloud/dynamo_leaderboards.h"
#include "platform/game_services/desktop_game_services.h"
#include "platform/game_services/game_services_config.h"

namespace app {

void InstallGameServices() {
  std::string error;
  std::optional<platform::GameServicesConfig> config =
      platform::GameServicesConfig::Load(game::AssetPath::Of("services/game_services.json"), error);
  if (!config) {
    engine::Debug::LogError(error +
                            "; signing in works, but no achievement or leaderboard is known");
    config = platform::GameServicesConfig{"Trek Club", {}, {}};
  }
  auto provider = std::make_unique<platform::DesktopGameServices>(
      engine::Application::PersistentDataPath(), std::move(*config),
      platform::DesktopGameServices::AccountUserName());
  provider->SetViews(std::make_unique<game::ServicePages>());
  platform::GameServices::Install(std::move(provider));
}

void UseOnlineLeaderboards(std::shared_ptr<platform::cloud::CloudService> cloud) {
  // Casting the address gives null for another kind of service, where a reference cast would
  // throw.
  auto* desktop = dynamic_cast<platform::DesktopGameServices*>(&platform::GameServices::Current());
  if (!desktop) {
    // A null cloud asks for local boards, so without a desktop service nothing is lost and no
    // warning is due.
    if (cloud) {
      engine::Debug::LogWarning(
          "The online leaderboards need the desktop game service, which is not installed: "
          "scores stay off the cloud");
    }
    return;
  }
  if (!cloud) return desktop->SetLeaderboardBackend(nullptr);
  desktop->SetLeaderboardBackend(std::make_unique<platform::cloud::DynamoLeaderboards>(
      std::move(cloud), desktop->MakeLocalLeaderboards()));
}

void RemoveGameServices() {
  platform::GameServices::Install(nullptr);
}

}  // namespace app
