#include "game/elements/decor/set_animator_speed.h"

#include "engine/anim/animator.h"
#include "engine/anim/sprite_animation.h"

namespace game {

void SetAnimatorSpeed::Start() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->speed = animationSpeed;
  // Decorations animated by a plain flip-book take the same speed.
  if (auto* animation = GetComponent<engine::SpriteAnimation>()) animation->speed = animationSpeed;
}

}  // namespace game
