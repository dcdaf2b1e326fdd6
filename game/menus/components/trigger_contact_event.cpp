/*
 * Runs the callbacks on contact, whichever collider it was.
 */
#include "game/menus/components/trigger_contact_event.h"

namespace game {

void TriggerContactEvent::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
  onTrigger.Invoke();
}

}  // namespace game
