#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/persistence/player_data.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// Asks the player which copy to keep when the cloud holds another history than this device:
// the cloud's upload time, coins and sugar beside the local ones. The template's builder
// places the buttons and texts; choosing either closes the popup.
class PopupChooseSaveState : public engine::Component {
 public:
  std::function<void()> onChooseDatabase;
  std::function<void()> onChooseLocal;
  PlayerData databaseData;
  engine::Ref<engine::Button> buttonDB;
  engine::Ref<engine::Button> buttonLocal;
  engine::Ref<engine::Text> textCloudLastSync;
  engine::Ref<engine::Text> textCloudSugar;
  engine::Ref<engine::Text> textCloudCoins;
  engine::Ref<engine::Text> textLocalSugar;
  engine::Ref<engine::Text> textLocalCoins;

  // Wires the buttons and fills the texts from `databaseData` and the wallets.
  void SetValues();

 private:
  void Choose(const std::function<void()>& choice);
};

}  // namespace game
