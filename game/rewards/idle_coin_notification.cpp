/*
 * Schedules one delayed reminder through the notification manager at start and keeps the id it
 * gets back.
 */
#include "game/rewards/idle_coin_notification.h"

#include "engine/core/debug.h"
#include "game/core/missing_piece.h"
#include "game/rewards/notification_manager.h"

namespace game {

void IdleCoinNotification::Start() {
  if (!notificationManager) {
    MissingPiece::Report("The notification manager", "the coin farm sends no reminder");
    return;
  }
  // An id still held is cancelled first, so this component does not leave two reminders waiting.
  // The default 17 hours are passed on as 61200 seconds.
  if (notificationID >= 0) {
    engine::Debug::Log("cancel local notification");
    notificationManager->CancelLocalNotification(notificationID);
    notificationID = -1;
    engine::Debug::Log("Cancelled");
  }
  notificationID = notificationManager->SendNotification(
      title, text, NotificationManager::TimeSpan(hoursToShow * 3600.0));
}

}  // namespace game
