#include "game/scenes/local_notifications.h"

#include "engine/core/scene_object.h"
#include "game/rewards/idle_coin_notification.h"
#include "game/rewards/notification_manager.h"

namespace game {
namespace {

// The farm fills 200 coins at 12 an hour: an emptied farm is full again after about 17 hours.
constexpr int kFarmFullHours = 17;

}  // namespace

NotificationManager& BuildLocalNotifications() {
  engine::SceneObject& holder = engine::SceneObject::Create("Notifications");
  auto& manager = holder.AddComponent<NotificationManager>();
  auto& reminder = holder.AddComponent<IdleCoinNotification>();
  reminder.notificationManager = manager;
  reminder.title = "Your coin farm is full";
  reminder.text = "The basket is brimming with coins. Come and collect them!";
  reminder.hoursToShow = kFarmFullHours;
  return manager;
}

}  // namespace game
