#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

namespace game {

// A stalactite: its look is a fixed function of its world position, so a level always looks the
// same; an upright one with look 0 or 1 lets a drop fall every [TIME - TIME_VARIANCE, TIME +
// TIME_VARIANCE] seconds. One tilted more than 40 degrees is mirrored and never drips. Its scene
// object is named "Stalagtide", which drops pass through.
class Stalagtide : public engine::Component {
 public:
  static constexpr float TIME = 6.5f;           // seconds of game time between drips, on average
  static constexpr float TIME_VARIANCE = 0.5f;  // seconds either side of TIME
  static constexpr int kLooks = 6;

  std::vector<engine::SpritePtr> sprites;      // six looks, chosen by SpriteIndex
  engine::Ref<engine::SceneObject> dripObject;  // the drop (carries DripSplash), off while waiting
  engine::Vector3 dripOffset;                   // the drop's start, relative to the stalactite
  float dripTime = 0;  // seconds from the drip animation's start to the drop's release
  engine::Ref<engine::Animator> dripAnimator;  // has the trigger "drip"
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  // The look of a stalactite at world position (x, y): |(x + y) * y * x| cut to an integer,
  // modulo 6.
  static int SpriteIndex(float x, float y);
  // Whether a rotation (degrees, any range) counts as tilted: above 40 once put in [0, 360).
  static bool IsTilted(float degrees);

  void Drip();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine DripLoop(float period);
  void ReleaseDrop();

  float dripPeriod = 0;  // seconds between drips; 0 for a stalactite that never drips
};

}  // namespace game
