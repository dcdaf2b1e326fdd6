#include "game/elements/hazards/spikes.h"

#include "engine/core/random.h"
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
void Spikes::Start() { StartCoroutine(BlingLoop(blingPeriod)); }

engine::Routine Spikes::BlingLoop(float period) {
  while (true) {
    co_await engine::WaitForSeconds(period);
    Bling();
  }
}

void Spikes::Bling() {
  if (blingAnimator) blingAnimator->SetTrigger("bling");
}

void Spikes::OnTriggerEnter2D(engine::Collider2D& other) { KillingContact(other); }

}  // namespace game
