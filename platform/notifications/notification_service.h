#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace platform {

// How the notices of one channel are presented; the desktop reads what it can of it (the name
// is the application name it shows, a high priority is a critical urgency).
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  bool showsBadge = false;
  bool showsLights = false;
  bool vibrates = false;
  bool highPriority = false;
  int style = 0;
  int lockScreenVisibility = 0;
  std::vector<std::int64_t> vibrationPattern;
};

// One notice to show at `deliveryTime` (local time).
struct LocalNotification {
  std::string channel;
  std::string title;
  std::string body;
  engine::DateTime deliveryTime;
  std::string smallIcon;
  std::string largeIcon;
  // Whether the package may schedule the notice again after the device restarts.
  bool rescheduleOnRestart = true;
};

// The device's local notifications: notices scheduled for later, which the device shows even
// while the game is not running, on channels set up once at start.
class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
  // The id of the scheduled notice, or nothing when the package gave it none.
  virtual std::optional<int> Schedule(const LocalNotification& notification) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void DismissAllShown() = 0;
  // Called every frame on the main thread, for a package that delivers notices itself.
  virtual void Update() {}
};

// The installed notification service: the desktop one unless a test or a port installs
// another.
class Notifications {
 public:
  static NotificationService& Current();
  // Takes over `service`; nullptr brings back the desktop service.
  static void Install(std::unique_ptr<NotificationService> service);
  static void ResetForTesting();
};

}  // namespace platform
