/*
 * Logs the object's own and inherited activity flags on enabling, then runs the callbacks.
 */
#include "game/menus/components/enable_trigger.h"

#include <string>

#include "engine/core/debug.h"

namespace game {

namespace {

const char* Flag(bool value) {
  return value ? "True" : "False";
}

}  // namespace

void EnableTrigger::OnEnable() {
  engine::Debug::Log("Invoke");
  engine::Debug::Log(std::string("Active: ") + Flag(gameObject().activeSelf()) + " : " +
                     Flag(gameObject().activeInHierarchy()));
  // Comes after the logging, since a callback may itself change the flags.
  onEnable.Invoke();
}

}  // namespace game
