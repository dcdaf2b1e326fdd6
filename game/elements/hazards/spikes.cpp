/*
 * Draws a look and a glint period, repeats the glint in a coroutine and passes trigger contacts to
 * KillingContact. Awake has to set blingPeriod before Start launches the loop with it and enters
 * the spikes in the parent's FarRest. RestFar stops the loop and WakeNear starts a new one through
 * the same handle, glinting, while glintsFrom stays fixed so that the rhythm survives a rest.
 */
#include "game/elements/hazards/spikes.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/elements/hazards/killing_contact.h"

namespace game {

void Spikes::Awake() {
  if (spriteRenderer && !spriteVariants.empty()) {
    spriteRenderer->sprite =
        spriteVariants[engine::Random::Range(0, static_cast<int>(spriteVariants.size()))];
  }
  blingPeriod = engine::Random::Range(TIME - TIME_VARIANCE, TIME + TIME_VARIANCE);
}

// Routines start once the component is enabled, so the loop begins here, in the same frame.
void Spikes::Start() {
  glintsFrom = engine::Time::timeAsDouble();
  glinting = StartCoroutine(BlingLoop(blingPeriod, blingPeriod));
  if (engine::SceneObject* level = gameObject().parent()) {
    const engine::Vector3 at = transform().position();
    FarRest::Of(*level).Add(*this, *this, engine::Vector2{at.x, at.y});
  }
}

engine::Routine Spikes::BlingLoop(float firstWait, float period) {
  co_await engine::WaitForSeconds(firstWait);
  while (true) {
    Bling();
    co_await engine::WaitForSeconds(period);
  }
}

void Spikes::RestFar() {
  StopCoroutine(glinting);
  glinting = {};
}

void Spikes::WakeNear() {
  // A loop that is still running must not get a second one beside it, or the glints would double.
  if (!isActiveAndEnabled() || glinting.IsRunning()) return;
  const double since = engine::Time::timeAsDouble() - glintsFrom;
  // With a period of 2.5 and 6 seconds since the start, this is 1, so the new loop first waits 1.5
  // and glints at 7.5, as the unbroken one would have. The first period has no glint at its
  // beginning, hence the check against blingPeriod below.
  const double intoPeriod = std::fmod(since, static_cast<double>(blingPeriod));
  // A glint that would be playing now shows from where it would be.
  if (since >= blingPeriod && intoPeriod < kGlintSeconds && blingAnimator) {
    blingAnimator->Play("bling", static_cast<float>(intoPeriod / kGlintSeconds));
  }
  glinting = StartCoroutine(BlingLoop(static_cast<float>(blingPeriod - intoPeriod), blingPeriod));
}

void Spikes::Bling() {
  if (blingAnimator) blingAnimator->SetTrigger("bling");
}

void Spikes::OnTriggerEnter2D(engine::Collider2D& other) {
  KillingContact(other);
}

}  // namespace game
