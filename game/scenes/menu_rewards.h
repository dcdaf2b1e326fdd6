#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// The coin farm of the menu's main page, beside the play button: a basket whose coin pile grows
// by the hour; a tap on it opens its card with the rate, the coins ready and a collect button.
void BuildCoinFarm(engine::SceneObject& page);
// The prize wheel of the main page, right of the logo: a tap on it opens its card.
void BuildSpinningWheel(engine::SceneObject& page);

}  // namespace game
