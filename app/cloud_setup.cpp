/*
 * Decides at start-up whether a run uses the cloud or plays offline. The settings are looked for
 * and then loaded, and a failure at either step declares the game offline and returns early. Only
 * a full load builds the cloud service, which the player data sync and the leaderboards then
 * share. The game services must be installed before this runs, because the leaderboards are
 * switched on the current one.
 */
#include "app/cloud_setup.h"

#include <filesystem>
#include <memory>

#include "app/game_services_setup.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "game/persistence/player_data_sync.h"
#include "platform/cloud/aws_cloud_service.h"
#include "platform/cloud/cloud_settings.h"

namespace app {

void InstallCloud(const std::string& settingsFile) {
  std::string path = settingsFile;
  if (path.empty()) {
    const std::string inData = engine::Application::PersistentDataPath() + "/cloud.json";
    // With the error_code overload a failed lookup does not throw; it counts as no file, and the
    // path stays empty.
    if (std::error_code ec; std::filesystem::exists(inData, ec)) path = inData;
  }
  if (path.empty()) {
    engine::Debug::Log(
        "Cloud save is off: no cloud settings (--cloud FILE, or cloud.json in the data folder); "
        "the game plays offline");
    game::PlayerDataSync::DeclareOffline();
    return;
  }
  const auto result = platform::cloud::LoadCloudSettings(path);
  if (!result.settings) {
    if (result.namesNoCloud) {
      engine::Debug::Log("Cloud save is off: " + result.error + "; the game plays offline");
    } else {
      engine::Debug::LogError("Cloud save is off: " + result.error);
    }
    game::PlayerDataSync::DeclareOffline();
    return;
  }
  platform::cloud::CloudSettings settings = *result.settings;
  settings.identityFile = engine::Application::PersistentDataPath() + "/cognito-identity.json";
  auto cloud = std::make_shared<platform::cloud::AwsCloudService>(std::move(settings));
  game::PlayerDataSync::InstallCloud(cloud);
  UseOnlineLeaderboards(cloud);
}

void RemoveCloud() {
  game::PlayerDataSync::DeclareOffline();
  UseOnlineLeaderboards(nullptr);
}

}  // namespace app
