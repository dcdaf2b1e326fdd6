#pragma once

#include "engine/core/scene_object.h"

namespace game {

class RankedMenu;

namespace ranked_interface {

// The race panel over the in-level interface: race time, best time, the leaderboard preview
// in a scroll area with its loading cover, the player's own rank, retry, leave and the
// services' own leaderboard view. Hidden until a race ends.
RankedMenu& BuildRankedMenu(engine::SceneObject& canvas);

}  // namespace ranked_interface
}  // namespace game
