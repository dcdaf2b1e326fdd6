#include "game/level/goal_image.h"

#include "engine/ui/image.h"
#include "game/core/missing_piece.h"
#include "game/level/goal_factory.h"

namespace game {

void GoalImage::Start() {
  if (!image) return;
  if (!GoalFactory::Instance) {
    MissingPiece::Report("GoalFactory",
                         "the goal card shows no cup; the background scene builds it");
    return;
  }
  image->sprite = GoalFactory::Instance->GetGoalConfiguration().sprite;
}

}  // namespace game
