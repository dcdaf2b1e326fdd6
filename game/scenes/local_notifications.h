#pragma once

namespace game {

class NotificationManager;

// The notification manager and the coin farm's reminder, for the whole run: they live in the
// scene that stays loaded, so the reminder is scheduled once per start of the game and not
// again each time the menu is loaded.
// Returns the manager, through which the remote settings' events are scheduled too.
NotificationManager& BuildLocalNotifications();

}  // namespace game
