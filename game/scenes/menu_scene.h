#pragma once

namespace engine {
class Scene;
}

namespace game {

// The menu scene: the title and a way into each world.
void BuildMenuScene(engine::Scene& scene, int worldCount);

}  // namespace game
