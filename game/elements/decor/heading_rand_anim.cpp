/*
 * Turns accepted taps into animator triggers, counting the small ones to know when a big one is
 * due and setting a time lock after it.
 */
#include "game/elements/decor/heading_rand_anim.h"

#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/services/achievement.h"

namespace game {

void HeadingRandAnim::RandomAnimation() {
  if (!(engine::Time::time() > nextTime)) return;
  if (Achievement::instance) Achievement::instance->Click_me_Hard.IncreaseValue(1);
  // Taps that find the counter at 0, 1 or 2 play a small animation; the next finds 3, plays a big
  // one and resets it.
  if (counter <= 2) {
    if (animator) animator->SetTrigger("small" + std::to_string(engine::Random::Range(1, 5)));
    counter += 1;
    return;
  }
  if (animator) animator->SetTrigger("big" + std::to_string(engine::Random::Range(1, 3)));
  counter = 0;
  const float lock = animator ? animator->GetCurrentAnimatorStateInfo().normalizedTime : 0;
  nextTime = engine::Time::time() + lock;
}

}  // namespace game
