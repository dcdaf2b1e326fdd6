#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/anim/sprite_animation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class Coin;

// Spins a coin with the art of its worth: the red coin for 5, the cyan one for 2, gold
// otherwise. Follows the coin's value, which is drawn anew whenever the coin is enabled.
class CoinSpin : public engine::Component {
 public:
  engine::Ref<Coin> coin;
  engine::Ref<engine::SpriteAnimation> animation;
  engine::AnimationClip gold;
  engine::AnimationClip red;
  engine::AnimationClip cyan;

 protected:
  void LateUpdate() override;

 private:
  int shownValue = 0;
};

}  // namespace game
