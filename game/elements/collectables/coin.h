#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/elements/collectables/coin_animation.h"
#include "game/elements/modifiers/collectable.h"

namespace engine {
class SceneObject;
}

namespace game {

// A coin of a level: pays its value into the wallet when the character takes it. At every
// enabling (also when the ghost brings it back) it may turn into a red coin worth 5 (permanent
// coin boost) or a cyan one worth 2 (money perk).
class Coin : public Collectable {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  // Shown exactly while the double coin boost runs.
  engine::Ref<engine::SceneObject> flame;
  engine::Ref<CoinAnimation> anim;
  // Coins paid. Set by the builder before the first frame and redrawn at every enabling; a
  // change after the first frame is told through OnValueChanged.
  int value = 1;
  // Raised when an enabling drew a new value (the coin's look follows it).
  engine::Event<> OnValueChanged;

  static constexpr engine::Color kRedTint{1, 0, 0, 1};
  // Written as the designers gave it, in bytes; the renderer saturates it to full cyan.
  static constexpr engine::Color kCyanTint{0, 209, 255, 1};
  static constexpr float kSecondPayoutDelay = 0.12f;  // game seconds

  void CheckForCoinBoost();
  void OnCollected() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DrawUpgrade();
  engine::Color Tint() const;
  engine::EventToken boostToken = 0;
};

}  // namespace game
