#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// A cooldown whose end instant is kept in the save store, so it keeps running while the game is
// closed. It looks at the clock once every 201 frames (and at once when started), which is
// plenty for a count in minutes and keeps the date parsing off most frames.
class PersistentTimer : public engine::Component {
 public:
  // Invoked when a timer that was running is found expired; never for one that ended while the
  // game was closed, which simply starts out as not running.
  engine::Event<> OnTimerFinished;
  engine::SceneObject* TimerRunningPanel = nullptr;
  engine::Text* TimeLeftText = nullptr;
  engine::SceneObject* TimerFinishedPanel = nullptr;
  // {0} the hours, {1} the minutes in two digits; taken from TimeLeftText when created.
  std::string TextFormat;
  float TimeToWait = 1;  // minutes
  std::string playerPrefName;
  bool active = false;
  int i = 200;

  // Minutes left, negative once the end has passed; 0 when no end is stored or the stored text
  // cannot be read (a changed locale), so a bad text never locks the timer.
  float GetTimeLeft() const;
  void StartTimer();
  bool IsTimerActive() const { return active; }
  void ShowTimerPanel();
  void HideTimerPanel();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Check();
  void WriteTimeLeft(float left);
  void ApplyPanels();
};

// The composite format's {0} and {1} replaced by the two values.
std::string FormatTimeLeft(const std::string& format, int hours, int minutes);

}  // namespace game
