#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/notification_service.h"
#include "platform/notifications/session_bus_notifier.h"

namespace platform {

// Local notifications on a desktop. A desktop keeps no schedule of an application's notices
// once it has quit, and a timer handed to the user's service manager would outlive an
// uninstall and run a command made from remote texts; so the schedule is the game's own, a
// file in its data folder, and the game shows each notice when it falls due while it runs.
// What fell due while the game was closed is shown at the next start, just after the channels
// are set up; the game's clearing of everything pending at start does not take those, for
// they are no longer pending but overdue. The file also lists the notices the desktop showed,
// so that the clearing at the next start can take them away again. A notice that cannot be
// shown (no desktop service) stays in the file and is tried at the next start.
class DesktopNotificationService : public NotificationService {
 public:
  static constexpr const char* FileName = "notifications.json";

  DesktopNotificationService(std::string file, std::unique_ptr<DesktopNotifier> notifier);

  void Initialize(const std::vector<NotificationChannel>& channels) override;
  std::optional<int> Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;
  void CancelAllScheduled() override;
  void DismissAllShown() override;
  void Update() override;

 private:
  struct Entry {
    int id = 0;
    std::string channel;
    std::string title;
    std::string body;
    std::int64_t dueUtcTicks = 0;
  };

  void Load();
  void Store() const;
  // Shows the entries of `list` that are due by `nowTicks`; false when the desktop showed none
  // of them for want of a service.
  bool ShowDue(std::vector<Entry>& list, std::int64_t nowTicks);
  const NotificationChannel& ChannelOf(const std::string& id) const;

  std::string file;
  std::unique_ptr<DesktopNotifier> notifier;
  std::vector<NotificationChannel> channels;
  std::vector<Entry> pending;
  std::vector<Entry> overdue;
  std::vector<std::uint32_t> shown;
  int nextId = 1;
  bool loaded = false;
  // Set when the desktop could not show a notice: the rest wait for the next start instead of
  // being tried every frame.
  bool deliveryFailed = false;
};

}  // namespace platform
