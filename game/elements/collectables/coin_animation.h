#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
class SceneObject;
}

namespace game {

// Sits on the character and shows a small burst for every coin taken. Several animators are
// used in turn, so coins taken in quick succession each get their own burst.
class CoinAnimation : public engine::Component {
 public:
  // Animators with the trigger "collectCoin", and their renderers in the same order.
  std::vector<engine::Ref<engine::Animator>> coinAnimators;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  int coinCounter = 0;  // bursts shown so far

  // One burst tinted `c`; the newest burst draws above the older ones.
  void Play(engine::Color c);

  // A child "CoinAnimation" of `character` with `count` sparkle animators, for the player
  // templates.
  static CoinAnimation& Build(engine::SceneObject& character, int count = 4);
};

}  // namespace game
