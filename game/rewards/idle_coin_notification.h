#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class NotificationManager;

// The reminder that the coin farm is full again, `hoursToShow` hours after the game started:
// the notification manager clears the previous run's reminder at start, and this schedules the
// new one.
class IdleCoinNotification : public engine::Component {
 public:
  engine::Ref<NotificationManager> notificationManager;
  std::string title;
  std::string text;
  int hoursToShow = 17;
  int notificationID = -1;  // -1 while none is scheduled

 protected:
  void Start() override;
};

}  // namespace game
