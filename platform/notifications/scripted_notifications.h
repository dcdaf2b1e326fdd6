#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/notification_service.h"

namespace platform {

// A notification package for tests: it records what was asked of it and hands out ids from 1
// (or none, when `giveIds` is off).
class ScriptedNotifications : public NotificationService {
 public:
  struct Entry {
    int id = -1;
    LocalNotification notification;
  };

  void Initialize(const std::vector<NotificationChannel>& given) override { channels = given; }
  std::optional<int> Schedule(const LocalNotification& notification) override {
    if (!giveIds) {
      scheduled.push_back({-1, notification});
      return std::nullopt;
    }
    scheduled.push_back({nextId, notification});
    return nextId++;
  }
  void Cancel(int id) override {
    cancelled.push_back(id);
    std::erase_if(scheduled, [id](const Entry& entry) { return entry.id == id; });
  }
  void CancelAllScheduled() override {
    ++cancelAllCalls;
    scheduled.clear();
  }
  void DismissAllShown() override { ++dismissAllCalls; }

  std::vector<NotificationChannel> channels;
  std::vector<Entry> scheduled;
  std::vector<int> cancelled;
  int cancelAllCalls = 0;
  int dismissAllCalls = 0;
  bool giveIds = true;
  int nextId = 1;
};

}  // namespace platform
