#pragma once

namespace engine {
class Scene;
}

namespace game {

// The scene that stays loaded for the whole run: the save store's notifications, the scene
// loader and its fade, and the managers every other scene reaches through their instances
// (wallets, achievements, the goal cups, the race flag).
void BuildBackgroundScene(engine::Scene& scene);

}  // namespace game
