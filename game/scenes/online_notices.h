#pragma once

namespace engine {
class SceneObject;
}

namespace game {

class NotificationManager;
class PlayerDataSync;

// What the operators tell installed games, for the whole run: the remote settings' events (as
// notices through `notices`) and news, and the version check, which asks for an update over
// whatever is on screen.
void BuildRemoteNotices(PlayerDataSync& client, NotificationManager& notices);
// The main page's news board, low on the right: hidden until news has come.
void BuildNewsBoard(engine::SceneObject& page);
// The apology to players coming from the version before a maintenance, over the menu.
void BuildMaintenancePopup();

}  // namespace game
