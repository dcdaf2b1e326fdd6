#pragma once

#include <vector>

#include "engine/core/scene_manager.h"

namespace game {

// The build's scenes by build index: 0 loading, 1 menu, 2 background (stays loaded for the whole
// run), 3 and 4 further scenes, then one scene per world w at index w + 4.
std::vector<engine::SceneBuildEntry> BuildList();

}  // namespace game
