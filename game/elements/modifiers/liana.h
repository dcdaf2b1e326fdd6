#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/player.h"

namespace game {

// A liana: a plant that reacts to the side from which the character passes. What each side's
// list does (a swing to one side, say) is set with the level.
class Liana : public engine::Component {
 public:
  // [0] for a character coming from the left (its x below the liana's), [1] from the right.
  std::array<engine::Event<>, 2> sideEvents;
  engine::Ref<engine::SpriteRenderer> LiliSpriteRenderer;  // the plant's flower
  std::vector<engine::SpritePtr> LiliSprites;              // at least three; one of the first three is shown
  engine::Ref<Player> player;                              // cached at the first contact

 protected:
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
