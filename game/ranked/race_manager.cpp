#include "game/ranked/race_manager.h"

#include "engine/core/debug.h"
#include "game/core/static_instance.h"

namespace game {

void RaceManager::Awake() {
  if (!TryTakeInstance(instance, *this)) engine::Debug::LogWarning("RankedManager already existing");
}

}  // namespace game
