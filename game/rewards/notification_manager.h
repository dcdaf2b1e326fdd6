#pragma once

#include <chrono>
#include <string>

#include "engine/core/date_time.h"
#include "game/core/singleton.h"
#include "platform/notifications/notification_service.h"

namespace game {

// The game's local notifications, over the installed notification package: it sets up the
// game's channel and clears whatever an earlier run left pending or shown, so each run
// schedules afresh, then schedules notices after a delay, at a date or once a day. The remote
// settings' events and the coin farm's reminder come through here.
class NotificationManager : public Singleton<NotificationManager> {
 public:
  using TimeSpan = std::chrono::duration<double>;

  std::string defaultChannelID = "Pebbletreks";
  platform::NotificationChannel channel;
  // Save key of the day code of the last daily notice (int64; only the low 32 bits count).
  std::string PrefNotificationDaily = "Notification_Daily";

  // A notice `fireTime` from now; its id, or -1 when the package gave it none.
  int SendNotification(const std::string& title, const std::string& obj, TimeSpan fireTime);
  // A notice at `date` (any kind; converted to local time); a date that has passed only logs.
  void SendNotification(const std::string& title, const std::string& text,
                        const engine::DateTime& date);
  // A notice now, at most once per local calendar day.
  void SendNotificationDaily(const std::string& title, const std::string& text);
  void CancelLocalNotification(int id);
  // Cancels every scheduled notice and takes away every shown one.
  void CancelAllLocalNotifications();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
