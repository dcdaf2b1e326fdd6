/*
 * Wraps the platform's notification service behind a single channel. The date form and the daily
 * form both end in the SendNotification that takes a delay, which is the one place where a notice
 * is built and scheduled. Awake has to come before any of them, because it fills in the channel
 * whose id the notices carry.
 */
#include "game/rewards/notification_manager.h"

#include <cmath>
#include <cstdint>

#include "engine/core/debug.h"
#include "game/core/save.h"
#include "game/persistence/date_management.h"
#include "game/persistence/last_sync_text.h"

namespace game {
namespace {

// The package's pop-up style and public lock-screen visibility.
constexpr int kPopUpStyle = 4;
constexpr int kPublicOnLockScreen = 1;

}  // namespace

void NotificationManager::Awake() {
  engine::Debug::Log("Creating Notifications");
  channel = {};
  channel.id = defaultChannelID;
  channel.name = "Pebbletreks";
  channel.description = "Generic Notifications";
  channel.showsBadge = true;
  channel.showsLights = false;
  channel.vibrates = true;
  channel.highPriority = false;
  channel.style = kPopUpStyle;
  channel.lockScreenVisibility = kPublicOnLockScreen;
  engine::Debug::Log("Channel created");
  engine::Debug::Log("Notification name:" + channel.description + " : " + channel.id);
  platform::Notifications::Current().Initialize({channel});
  engine::Debug::Log("Channel initialized");
  // This wipe would also take notices of the current run, so they must be scheduled after it;
  // IdleCoinNotification does so in its Start.
  CancelAllLocalNotifications();
  engine::Debug::Log("All notifications cancelled");
}

void NotificationManager::Update() {
  platform::Notifications::Current().Update();
}

int NotificationManager::SendNotification(const std::string& title, const std::string& obj,
                                          TimeSpan fireTime) {
  // The whole minutes serve only the log: a delay of 90 s is logged as 1 minute but is still
  // scheduled 90 s ahead.
  const auto minutes = static_cast<long long>(std::trunc(fireTime.count() / 60));
  engine::Debug::Log("Notification " + title + " created and fire in : " + std::to_string(minutes) +
                     " minutes");
  platform::LocalNotification notification;
  notification.channel = channel.id;
  notification.title = title;
  notification.body = obj;
  const auto delay = static_cast<std::int64_t>(fireTime.count() * engine::DateTime::TicksPerSecond);
  notification.deliveryTime =
      engine::DateTime(engine::DateTime::Now().Ticks() + delay, engine::DateTimeKind::Local);
  notification.smallIcon = "small_icon";
  notification.largeIcon = "large_icon";
  notification.rescheduleOnRestart = false;
  const auto id = platform::Notifications::Current().Schedule(notification);
  // The -1 returned here is the value IdleCoinNotification keeps for "none scheduled", so a
  // refused notice is not cancelled later by a false id.
  if (!id) {
    engine::Debug::LogError("Notification Id not found");
    return -1;
  }
  engine::Debug::Log("Notification sent");
  return *id;
}

void NotificationManager::SendNotification(const std::string& title, const std::string& text,
                                           const engine::DateTime& date) {
  // Both instants must be local before their ticks are compared, or a UTC date would be off by the
  // time zone's offset. A date equal to now counts as passed. The id of the scheduled notice is
  // not handed back, so the caller cannot cancel it singly.
  const engine::DateTime local = date.ToLocalTime();
  const engine::DateTime now = engine::DateTime::Now();
  std::string message;
  if (local.Ticks() <= now.Ticks()) {
    message = "Notification date outdated: " + FormatLastSync(local);
  } else {
    const double seconds =
        static_cast<double>(local.Ticks() - now.Ticks()) / engine::DateTime::TicksPerSecond;
    SendNotification(title, text, TimeSpan(seconds));
    message = "Notification will be sent at: " + FormatLastSync(local);
  }
  engine::Debug::Log(message);
}

void NotificationManager::SendNotificationDaily(const std::string& title, const std::string& text) {
  const int today = DateManagement::GetTodaysDate();
  // Going through the unsigned type keeps the bit pattern, so a negative code would survive the
  // trip: -1 saved as a long reads back as -1.
  const auto last = static_cast<std::int32_t>(
      static_cast<std::uint32_t>(Save::GetLong(PrefNotificationDaily, 0) & 0xFFFFFFFF));
  if (today == last) return;
  // The day is saved before the notice is sent, so one that the service refuses is not tried again
  // until the day code changes.
  Save::SetLong(PrefNotificationDaily, today);
  SendNotification(title, text, TimeSpan(0));
}

void NotificationManager::CancelLocalNotification(int id) {
  platform::Notifications::Current().Cancel(id);
}

void NotificationManager::CancelAllLocalNotifications() {
  platform::Notifications::Current().CancelAllScheduled();
  platform::Notifications::Current().DismissAllShown();
}

}  // namespace game
