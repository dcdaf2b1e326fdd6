#include "game/persistence/player_data_collector.h"

#include "game/services/play_games_controller.h"
#include "platform/game_services/game_services_provider.h"

namespace game {

void PlayerDataCollector::Start() {
  auto* controller = PlayGamesController::instance.get();
  if (controller == nullptr) return;
  if (controller->loggedIn()) UploadData();
  controller->OnLogIn += [self = engine::Ref<PlayerDataCollector>(this)] {
    if (self) self->UploadData();
  };
}

void PlayerDataCollector::UploadData() {
  if (!playerDataSync) return;
  const auto& services = platform::GameServices::Current();
  // The desktop services know no age; nobody is taken for underage without being told so.
  playerDataSync->SaveSocialData({services.LocalUserId(), services.LocalUserAlias(), false});
}

}  // namespace game
