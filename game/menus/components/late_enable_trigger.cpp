/*
 * Runs one callback list from two hooks, with a flag deciding which of them may fire.
 */
#include "game/menus/components/late_enable_trigger.h"

namespace game {

void LateEnableTrigger::Start() {
  if (started) return;
  started = true;
  onLateEnable.Invoke();
}

void LateEnableTrigger::OnEnable() {
  if (started) onLateEnable.Invoke();
}

}  // namespace game
