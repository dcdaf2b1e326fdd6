#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/elements/modifiers/collectable.h"

namespace game {

// A bomb catapult: a pick-up that throws the character the way the bomb points (its up vector
// turned by its rotation) at 24 or more, at the start of the physics step after the pick-up (so
// after any pause that begins in between, and at the same step whatever the frame rate).
class BombCatapult : public Collectable {
 public:
  static constexpr float kPush = 24;              // world units per second along the bomb
  static constexpr float kGhostDelay = 0.2f;      // seconds until the ghost counts it as taken

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::SpritePtr used;    // the spent bomb
  engine::SpritePtr unused;  // the ready bomb

  // Per axis: the larger of the two where minValue's component is above 0, else the smaller.
  static engine::Vector2 SetToVelocity(engine::Vector2 original, engine::Vector2 minValue);
  // The push of a bomb turned `degrees` counter-clockwise: (0, 1) turned, times 24.
  static engine::Vector2 Push(float degrees);

  void OnCollected() override;
  void Reset() override;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  void Show(const engine::SpritePtr& sprite);
  void Explode();
  bool primed = false;  // picked up, explodes at the next step
};

}  // namespace game
