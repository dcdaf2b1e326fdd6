#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/anim/sprite_animation.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class Coin;

// Spins a coin with the art of its worth: the red coin for 5, the cyan one for 2, gold
// otherwise. Follows the coin's value, which is drawn anew whenever the coin is enabled: it
// looks at the value in the first LateUpdate after its own enabling and after each
// OnValueChanged of the coin, and rests from LateUpdate in between.
class CoinSpin : public engine::Component {
 public:
  // Both wired by the builder, before the first frame.
  engine::Ref<Coin> coin;
  engine::Ref<engine::SpriteAnimation> animation;
  engine::AnimationClip gold;
  engine::AnimationClip red;
  engine::AnimationClip cyan;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Listen();
  void StopListening();
  int shownValue = 0;
  engine::Ref<Coin> listenedTo;
  engine::EventToken valueToken = 0;
};

}  // namespace game
