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

  void SetTotalReward(int total) override { rewardValue = total; }
  engine::Routine Reward() override;
  // Pays what a shower cut short still owes and clears its coins. The routine may run on
  // another component (the coin farm runs it on itself), which can be disabled mid-flight and
  // must then call this, or the coins would be lost and the flying ones left on the screen.
  void Settle();

 protected:
  void OnDisable() override { Settle(); }

 private:
  void MoveAll(const std::vector<engine::Vector2>& targets, float t);
  void Pay(int value);

  std::vector<engine::Ref<engine::SceneObject>> coins;
  int owed = 0;  // the value of the running shower until it is paid
};

}  // namespace game
