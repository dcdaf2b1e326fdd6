/*
 * Copies the chosen base's cup sprite into an interface image once, at start.
 */
#include "game/level/goal_image.h"

#include "engine/ui/image.h"
#include "game/level/goal_factory.h"

namespace game {

void GoalImage::Start() {
  const GoalFactory* factory = GoalFactory::Current();
  if (image && factory) image->sprite = factory->GetGoalConfiguration().sprite;
}

}  // namespace game
