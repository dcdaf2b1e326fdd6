#pragma once

#include <deque>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/player.h"

namespace game {

// The one sugar of a level. It exists only in hard mode outside races, once the level was
// cleared in hard mode; touched, it trails the character and counts only if the character
// reaches the goal with it.
class Sugar : public engine::Component {
 public:
  engine::Ref<Player> PlayerToFollow;
  bool following = false;
  // The character's recent positions, oldest first.
  std::deque<engine::Vector2> LastPos;
  int delayedFrames = 5;  // physics steps the sugar trails behind
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::CircleCollider2D> myCollider;
  engine::Color colorAlreadyCollected{1, 1, 1, 0.5f};
  std::string LevelKey;
  // The goal's sugar splash.
  std::function<void()> OnSugarHitGoal;

  // Settles the sugar when the character is switched off: counted at the goal, lost in a death.
  void OnPlayerDeactivate();

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& c) override;
  void OnDestroy() override;

 private:
  void Follow(Player& character);
  void DropSubscription();
  engine::EventToken deactivateToken = 0;
};

}  // namespace game
