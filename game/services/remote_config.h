#pragma once

#include <chrono>
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

class NotificationManager;

// What the third field of an event asks for: a notice in so many whole minutes (a number; its
// fraction is dropped), a daily one (a number whose whole part is 0), one at a moment (a local
// date-time, given here in universal time), or none (anything else).
struct EventWhen {
  enum class Kind { None, InMinutes, Daily, At };
  Kind kind = Kind::None;
  std::chrono::minutes minutes{0};
  engine::DateTime at;
};
EventWhen ReadEventWhen(const std::string& field);

// Reads the remote settings whenever they arrive: every "Event..." key schedules a notice, every
// "News..." key becomes the menu's news. Lives with the background scene, for the whole run.
class RemoteConfig : public engine::Component {
 public:
  engine::Ref<NotificationManager> notificationManager;

  static inline std::string RemoteNews;
  static inline engine::Event<> Newsflash;
  static void ResetStaticsForTesting();

  // The completion of the remote-settings service; every key is read, whatever the flags say,
  // so the values kept from an earlier run still count when no server answered. An event is
  // scheduled once a run: the same key and text at a later completion is passed over.
  void HandleRemoteSettings(bool wasUpdatedFromServer, bool settingsChanged, int serverResponse);
  // "title~body~when": `when` a number of minutes (0 as its whole part: daily) or a date-time.
  void ParseEvent(const std::string& data);

 protected:
  void Start() override;
  // Coming back to the game is when news may have changed.
  void OnApplicationPause(bool paused) override;

 private:
  std::set<std::string> scheduledEvents;
};

}  // namespace game
