/*
 * Maps the saved player base to a cup's look through one shared instance. A factory that fails to
 * take that slot on waking destroys its whole object.
 */
#include "game/level/goal_factory.h"

#include "engine/core/debug.h"
#include "engine/core/scene_object.h"
#include "game/core/missing_piece.h"
#include "game/core/save.h"
#include "game/core/static_instance.h"

namespace game {

void GoalFactory::Awake() {
  if (TryTakeInstance(Instance, *this)) return;
  engine::Debug::LogError("Singleton does already exist");
  engine::SceneObject::Destroy(&gameObject());
}

GoalFactory* GoalFactory::Current() {
  if (!Instance) {
    MissingPiece::Report("GoalFactory",
                         "cups and the goal card show no picture; the background scene builds it");
  }
  return Instance.get();
}

GoalConfiguration GoalFactory::GetGoalConfiguration() const {
  if (goalTypes.empty()) return {};
  // The chosen base as the player factory stores it.
  const int base = Save::GetInt("Base");
  // The saved number may be negative or past the list: with three types, 2 picks the last and 3
  // falls back to the first.
  if (base >= 0 && static_cast<std::size_t>(base) < goalTypes.size()) {
    return goalTypes[static_cast<std::size_t>(base)];
  }
  return goalTypes.front();
}

}  // namespace game
