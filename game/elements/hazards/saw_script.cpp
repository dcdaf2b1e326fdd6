/*
 * Passes every collider entering the saw's trigger to the shared KillingContact rule.
 */
#include "game/elements/hazards/saw_script.h"

#include "game/elements/hazards/killing_contact.h"

namespace game {

void SawScript::OnTriggerEnter2D(engine::Collider2D& other) { KillingContact(other); }

}  // namespace game
