/*
 * Picks the stalactite's look from its position and, for some looks, repeats a drip: the animation
 * first, the falling drop dripTime seconds later. Awake decides everything; dripPeriod carries the
 * result to Start, which launches DripLoop only when it is above 0.
 */
#include "game/elements/hazards/stalagtide.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/core/helper.h"
#include "game/elements/hazards/drip_splash.h"

namespace game {

int Stalagtide::SpriteIndex(float x, float y) {
  // The absolute value keeps the index from going negative. At (1.5, 2) the product is 3.5 * 2 *
  // 1.5 = 10.5, cut to 10, which gives look 4.
  const double product = std::fabs((static_cast<double>(x) + y) * y * x);
  return static_cast<int>(std::fmod(std::floor(product), kLooks));
}

bool Stalagtide::IsTilted(float degrees) {
  float angle = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -30 becomes 330 and counts as tilted, -330 becomes 30 and
  // does not.
  if (angle < 0) angle += 360.0f;
  return angle > 40;
}

void Stalagtide::Awake() {
  const engine::Vector3 position = transform().position();
  const int index = SpriteIndex(position.x, position.y);
  if (spriteRenderer && index < static_cast<int>(sprites.size())) {
    spriteRenderer->sprite = sprites[index];
  }
  if (IsTilted(transform().rotation())) {
    transform().SetLocalScale({-1, 1, 1});
    transform().SetLocalPosition({0, 0, 0});
    // Leaving here keeps dripPeriod at 0, so Start launches no loop even for look 0 or 1.
    return;
  }
  if (index == 0 || index == 1) {
    dripPeriod = engine::Random::Range(TIME - TIME_VARIANCE, TIME + TIME_VARIANCE);
  }
}

// Routines start once the component is enabled, so the loop begins here, in the same frame.
void Stalagtide::Start() {
  if (dripPeriod > 0) StartCoroutine(DripLoop(dripPeriod));
}

engine::Routine Stalagtide::DripLoop(float period) {
  while (true) {
    co_await engine::WaitForSeconds(period);
    Drip();
  }
}

void Stalagtide::Drip() {
  if (dripAnimator) dripAnimator->SetTrigger("drip");
  // Runs as a routine of its own, so dripTime does not lengthen the period in DripLoop.
  StartCoroutine(Helper::DoLater([this] { ReleaseDrop(); }, dripTime));
}

void Stalagtide::ReleaseDrop() {
  if (!dripObject) return;
  dripObject->SetActive(true);
  if (DripSplash* drop = dripObject->GetComponent<DripSplash>()) drop->Released();
  dripObject->transform.SetLocalPosition(dripOffset);
}

}  // namespace game
