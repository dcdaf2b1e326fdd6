#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"

namespace game {

class PlayerDataSync;

// Asks the player to update when the cloud's "version" record names a newer version than the
// one installed. Checked once a run, when the cloud client is ready.
class VersionChecker : public engine::Component {
 public:
  engine::Ref<PlayerDataSync> playerDataSync;
  engine::Template updateToNewVersionTemplate;

  void GetLatestVersion();
  // Whether `installed` is older than `latest`, both written as numbers joined by "."; throws
  // std::invalid_argument for a part that is not a whole number.
  static bool IsOlder(const std::string& installed, const std::string& latest);

 protected:
  void Awake() override;
};

}  // namespace game
