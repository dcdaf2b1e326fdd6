#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "game/ads/i_reward.h"

namespace engine {
class SceneObject;
}

namespace game {

// Pays coins with a shower: the coins burst out round this object, then fly to the coin
// counter, and the wallet is paid as they arrive. Interface objects move on the screen
// (radius in the canvas's units), others in the world (radius in world units).
class CoinAdButton : public engine::Component, public IReward, public ICoinRewardAnimation {
 public:
  int coinSpriteCount = 10;
  int rewardValue = 50;
  engine::Template coinTemplate;
  engine::Ref<engine::SceneObject> rewardPosition;
  float radius = 10;

  void SetTotalReward(int coins) override { rewardValue = coins; }
  engine::Routine Reward() override;

 private:
  void MoveAll(std::vector<engine::Ref<engine::SceneObject>>& coins,
               const std::vector<engine::Vector2>& targets, float t);
};

}  // namespace game
