/*
 * Logs one line on each enabling, then runs the callbacks.
 */
#include "game/menus/components/quillora_enable_trigger.h"

#include "engine/core/debug.h"

namespace Quillora {

void EnableTrigger::OnEnable() {
  engine::Debug::Log("invoke");
  onEnable.Invoke();
}

}  // namespace Quillora
