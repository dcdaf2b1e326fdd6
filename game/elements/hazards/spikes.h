#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/far_rest.h"

namespace game {

// Spikes kill the character's solid collider on contact and glint now and then. Each spikes
// object picks one of its looks and one glint period in [TIME - TIME_VARIANCE, TIME +
// TIME_VARIANCE] when created, and glints at that period for as long as it exists. Far from the
// camera it stops glinting and, woken, takes up its glints where they would be.
class Spikes : public engine::Component, public RestsWhenFar {
 public:
  static constexpr float TIME = 2.5f;           // seconds of game time between glints, on average
  static constexpr float TIME_VARIANCE = 0.5f;  // seconds either side of TIME

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::vector<engine::SpritePtr> spriteVariants;  // the looks to choose from
  engine::Ref<engine::Animator> blingAnimator;    // has the trigger "bling"

  void Bling();
  // Seconds of one glint.
  static constexpr float kGlintSeconds = 0.3f;

  void RestFar() override;
  void WakeNear() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  engine::Routine BlingLoop(float firstWait, float period);

  float blingPeriod = TIME;  // seconds, drawn when created
  double glintsFrom = 0;     // game time of the start, from which the glints count
  engine::Coroutine glinting;
};

}  // namespace game
