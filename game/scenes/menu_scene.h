#pragma once

namespace engine {
class Scene;
}

namespace game {

// The menu scene: the options, main and selection pages side by side, the world maps with a
// button per level, the world chooser, the mode popup and the falling figure.
void BuildMenuScene(engine::Scene& scene, int worldCount);

}  // namespace game
