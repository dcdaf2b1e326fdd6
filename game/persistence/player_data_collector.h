#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/persistence/player_data_sync.h"

namespace game {

// Tells the cloud who the signed-in player is: uploads the social record at start when logged
// in, and again at every login.
class PlayerDataCollector : public engine::Component {
 public:
  // Scene settings: the client whose tables it writes.
  engine::Ref<PlayerDataSync> playerDataSync;

  void UploadData();

 protected:
  void Start() override;
};

}  // namespace game
