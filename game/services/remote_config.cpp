#include "game/services/remote_config.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/debug.h"
#include "game/core/missing_piece.h"
#include "game/persistence/last_sync_text.h"
#include "game/rewards/notification_manager.h"
#include "platform/remote_settings/remote_settings_service.h"

namespace game {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Beyond this many minutes (nearly two million years) a delay is no date anyone meant.
constexpr double kLongestDelayMinutes = 1e12;

// The whole text as a number with a decimal point, or nothing.
std::optional<double> Number(const std::string& text) {
  const std::string t = Trimmed(text);
  double value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || error != std::errc() || end != t.data() + t.size() ||
      !(std::fabs(value) < kLongestDelayMinutes))
    return std::nullopt;
  return value;
}

// A local date-time as this computer writes one, in universal time: "2026-12-31 18:30" (seconds
// and a "T" in place of the blank allowed), or the US form "12/31/2026 6:30:00 PM". Nothing for
// another text, or a moment the calendar cannot hold once moved into universal time.
std::optional<engine::DateTime> MomentOf(const std::string& text) {
  const std::string t = Trimmed(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  char between = 0;
  try {
    if (std::sscanf(t.c_str(), "%4d-%2d-%2d%c%2d:%2d%n", &year, &month, &day, &between, &hour,
                    &minute, &used) == 6 &&
        (between == ' ' || between == 'T')) {
      if (static_cast<std::size_t>(used) != t.size()) {
        int more = 0;
        if (std::sscanf(t.c_str() + used, ":%2d%n", &second, &more) != 1 ||
            static_cast<std::size_t>(used + more) != t.size())
          return std::nullopt;
      }
      return engine::DateTime(year, month, day, hour, minute, second, engine::DateTimeKind::Local)
          .ToUniversalTime();
    }
    if (auto us = ParseLastSync(t))
      return engine::DateTime(us->Ticks(), engine::DateTimeKind::Local).ToUniversalTime();
  } catch (const std::out_of_range&) {
  }
  return std::nullopt;
}

}  // namespace

EventWhen ReadEventWhen(const std::string& field) {
  if (const auto minutes = Number(field)) {
    const double whole = std::trunc(*minutes);
    if (whole == 0) return {EventWhen::Kind::Daily, {}, {}};
    return {EventWhen::Kind::InMinutes, std::chrono::minutes(static_cast<long long>(whole)), {}};
  }
  if (const auto at = MomentOf(field)) return {EventWhen::Kind::At, {}, *at};
  return {EventWhen::Kind::None, {}, {}};
}

void RemoteConfig::ResetStaticsForTesting() {
  RemoteNews.clear();
  Newsflash.RemoveAllListeners();
}

void RemoteConfig::Start() {
  platform::RemoteSettingsService& service = platform::RemoteSettings::Current();
  engine::Ref<RemoteConfig> self(*this);
  service.Completed.Subscribe([self](bool fromServer, bool changed, int response) {
    if (self) self->HandleRemoteSettings(fromServer, changed, response);
  });
  // Starting counts as gaining the focus.
  service.ForceRefresh();
}

void RemoteConfig::OnApplicationPause(bool paused) {
  if (!paused) platform::RemoteSettings::Current().ForceRefresh();
}

void RemoteConfig::HandleRemoteSettings(bool, bool, int) {
  platform::RemoteSettingsService& service = platform::RemoteSettings::Current();
  for (const std::string& key : service.GetKeys()) {
    if (key.rfind("Event", 0) == 0) {
      const std::string event = service.GetString(key, "");
      // Every return to the game refreshes the settings; an event already turned into a notice
      // in this run would otherwise reach the player once per return.
      if (!scheduledEvents.insert(key + '\n' + event).second) continue;
      ParseEvent(event);
    } else if (key.rfind("News", 0) == 0) {
      RemoteNews = service.GetString(key, "");
      Newsflash.Invoke();
    }
  }
}

void RemoteConfig::ParseEvent(const std::string& data) {
  const std::vector<std::string> fields = Split(data, '~');
  if (fields.size() < 3) {
    engine::Debug::Log("Event : " + data + " not created");
    return;
  }
  if (!notificationManager) {
    MissingPiece::Report("the notification manager of RemoteConfig",
                         "the operators' events schedule no notices");
    return;
  }
  const std::string& title = fields[0];
  const std::string& body = fields[1];
  const EventWhen when = ReadEventWhen(fields[2]);
  switch (when.kind) {
    case EventWhen::Kind::InMinutes:
      notificationManager->SendNotification(title, body, when.minutes);
      break;
    case EventWhen::Kind::Daily:
      notificationManager->SendNotificationDaily(title, body);
      break;
    case EventWhen::Kind::At:
      notificationManager->SendNotification(title, body, when.at);
      break;
    case EventWhen::Kind::None:
      break;
  }
}

}  // namespace game
