/*
 * Keeps the schedule in memory and writes it to the file after changes. A notice starts in
 * `pending`, moves to `overdue` if it is already due at Initialize, and leaves either list once
 * shown, when the desktop's id for it goes into `shown`. The public calls other than Update load
 * the file on first need; Update does nothing until one of them has done so.
 */
#include "platform/notifications/desktop_notification_service.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/atomic_file.h"
#include "engine/core/bounded_file.h"
#include "engine/core/date_time.h"
#include "engine/core/debug.h"

namespace platform {
namespace {

constexpr std::uintmax_t kMostFileBytes = 1 << 20;

std::int64_t NowTicks() {
  return engine::DateTime::UtcNow().Ticks();
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(std::string file_,
                                                       std::unique_ptr<DesktopNotifier> notifier_)
    : file(std::move(file_)), notifier(std::move(notifier_)) {}

void DesktopNotificationService::Initialize(const std::vector<NotificationChannel>& given) {
  channels = given;
  Load();
  const std::int64_t now = NowTicks();
  // Puts future entries in front and due ones behind, each group in its old order. With now at
  // 100, due times 50, 200, 80 become 200, 50, 80 and `due` points at the 50.
  auto due = std::stable_partition(pending.begin(), pending.end(),
                                   [now](const Entry& entry) { return entry.dueUtcTicks > now; });
  // Appended, because `overdue` may still hold notices an earlier run could not show. This must
  // come before the erase, which removes the moved-from entries.
  overdue.insert(overdue.end(), std::make_move_iterator(due),
                 std::make_move_iterator(pending.end()));
  pending.erase(due, pending.end());
  Store();
}

std::optional<int> DesktopNotificationService::Schedule(const LocalNotification& notification) {
  Load();
  Entry entry;
  // The counter is saved with the lists, so numbering carries on after a restart.
  entry.id = nextId++;
  entry.channel = notification.channel;
  entry.title = notification.title;
  entry.body = notification.body;
  // Stored in UTC so that it compares directly with NowTicks().
  entry.dueUtcTicks = notification.deliveryTime.ToUniversalTime().Ticks();
  pending.push_back(std::move(entry));
  Store();
  return pending.back().id;
}

void DesktopNotificationService::Cancel(int id) {
  Load();
  // An unknown id removes nothing, and overdue notices are not searched.
  std::erase_if(pending, [id](const Entry& entry) { return entry.id == id; });
  Store();
}

void DesktopNotificationService::CancelAllScheduled() {
  Load();
  pending.clear();
  Store();
}

void DesktopNotificationService::DismissAllShown() {
  Load();
  // These ids may come from an earlier run, read back from the file.
  for (std::uint32_t id : shown) notifier->Close(id);
  shown.clear();
  Store();
}

void DesktopNotificationService::Update() {
  if (!loaded || deliveryFailed) return;
  const std::int64_t now = NowTicks();
  // Looks before acting, so that a frame with nothing due does not write the file.
  const bool anyDue = !overdue.empty() ||
                      std::any_of(pending.begin(), pending.end(),
                                  [now](const Entry& entry) { return entry.dueUtcTicks <= now; });
  if (!anyDue) return;
  // Overdue notices go first; if one fails, `pending` is not tried at all. Store still runs after
  // a failure, because notices shown before it have already changed the lists.
  if (!ShowDue(overdue, now) || !ShowDue(pending, now)) deliveryFailed = true;
  Store();
}

bool DesktopNotificationService::ShowDue(std::vector<Entry>& list, std::int64_t nowTicks) {
  for (auto entry = list.begin(); entry != list.end();) {
    if (entry->dueUtcTicks > nowTicks) {
      ++entry;
      continue;
    }
    const auto id = notifier->Show(ChannelOf(entry->channel), entry->title, entry->body);
    // Leaves this entry and those after it in the list; the ones already shown have been removed.
    if (!id) return false;
    shown.push_back(*id);
    entry = list.erase(entry);
  }
  return true;
}

const NotificationChannel& DesktopNotificationService::ChannelOf(const std::string& id) const {
  static const NotificationChannel none;
  for (const NotificationChannel& channel : channels) {
    if (channel.id == id) return channel;
  }
  // An unknown channel id falls back to the first channel, or to a default one when there are
  // none. That default is static because a reference to it is returned.
  return channels.empty() ? none : channels.front();
}

void DesktopNotificationService::Load() {
  if (loaded) return;
  // Set before reading, so a missing or damaged file is not read again and a later call cannot
  // overwrite changes made in memory.
  loaded = true;
  const auto read = engine::BoundedFile::Read(file, kMostFileBytes);
  if (!read.ok()) return;  // none yet: nothing scheduled
  try {
    const auto json = nlohmann::json::parse(*read.bytes);
    // A stored value below 1 becomes 1.
    nextId = std::max(1, json.value("nextId", 1));
    const auto entries = [](const nlohmann::json& list) {
      std::vector<Entry> out;
      for (const auto& item : list) {
        // The id and due time are required and at() throws without them, while missing texts
        // become empty. One bad entry therefore rejects the whole file.
        out.push_back({item.at("id").get<int>(), item.value("channel", ""), item.value("title", ""),
                       item.value("body", ""), item.at("dueUtcTicks").get<std::int64_t>()});
      }
      return out;
    };
    pending = entries(json.value("pending", nlohmann::json::array()));
    overdue = entries(json.value("overdue", nlohmann::json::array()));
    shown = json.value("shown", std::vector<std::uint32_t>{});
  } catch (const std::exception& error) {
    // Notices are reminders, not progress: a damaged list is dropped rather than kept aside.
    engine::Debug::LogWarning("The list of scheduled notices " + file +
                              " cannot be read and starts empty (" + error.what() + ")");
    // The lists are filled one after another, so a failure in `overdue` would leave `pending`
    // loaded. Clearing all three avoids a partial state; `nextId` keeps any value already read.
    pending.clear();
    overdue.clear();
    shown.clear();
  }
}

void DesktopNotificationService::Store() const {
  const auto entries = [](const std::vector<Entry>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const Entry& entry : list) {
      out.push_back({{"id", entry.id},
                     {"channel", entry.channel},
                     {"title", entry.title},
                     {"body", entry.body},
                     {"dueUtcTicks", entry.dueUtcTicks}});
    }
    return out;
  };
  const nlohmann::json json = {{"nextId", nextId},
                               {"pending", entries(pending)},
                               {"overdue", entries(overdue)},
                               {"shown", shown}};
  // The `replace` handler substitutes invalid UTF-8 instead of throwing, so one bad title does not
  // stop the whole list from being saved. When writing fails, the lists in memory stay in use.
  try {
    // Reminders, not progress: a power cut costs at most a reminder, so the player does not wait
    // for the list to reach the disk.
    engine::AtomicFile::WriteAtomically(
        file, json.dump(1, ' ', false, nlohmann::json::error_handler_t::replace),
        engine::AtomicFile::Durability::Relaxed);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning("The list of scheduled notices cannot be written to " + file + " (" +
                              error.what() + ")");
  }
}

}  // namespace platform
