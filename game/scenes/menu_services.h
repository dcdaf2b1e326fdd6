#pragma once

namespace engine {
class SceneObject;
class Toggle;
}  // namespace engine

namespace game {

// The game-services buttons of the menu's main page: achievements and leaderboard beside the
// options button in the top-right corner (usable while logged in), the sign-in button in the
// bottom-left corner (there while logged out).
void BuildServiceButtons(engine::SceneObject& page);
// Makes an options row's switch the sign-in switch of the game services.
void MakeSignInSwitch(engine::Toggle& toggle);

}  // namespace game
