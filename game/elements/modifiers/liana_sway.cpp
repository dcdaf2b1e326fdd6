#include "game/elements/modifiers/liana_sway.h"

#include <cmath>
#include <numbers>

#include "engine/core/time.h"

namespace game {

namespace {

// Below this the swing no longer shows; the plant rests until the next push.
constexpr float kRestingDegrees = 0.05f;

}  // namespace

void LianaSway::Start() {
  if (pushed == 0) RestHooks(kUpdateHook);
}

void LianaSway::Push(int direction) {
  pushed = direction >= 0 ? 1 : -1;
  since = 0;
  WakeHooks(kUpdateHook);
}

void LianaSway::Update() {
  since += engine::Time::deltaTime();
  const float envelope = amplitude * std::exp(-since / settle);
  // Counter-clockwise turns the lower end of a hanging plant to the right.
  const float angle = pushed * envelope * std::sin(2 * std::numbers::pi_v<float> * since / period);
  if (envelope < kRestingDegrees) {
    transform().SetLocalRotation(0);
    RestHooks(kUpdateHook);
    return;
  }
  transform().SetLocalRotation(angle);
}

}  // namespace game
