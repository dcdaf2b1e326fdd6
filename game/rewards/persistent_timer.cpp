/*
 * Runs a countdown by comparing the local clock with an end instant saved as text. StartTimer
 * writes the end, and Check reads it back and compares the result with `active`; only a change
 * between the two switches the panels or fires the event. Awake sets `active` directly, without
 * Check, and already needs `playerPrefName` to find the saved end.
 */
#include "game/rewards/persistent_timer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/date_time.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/save.h"
#include "game/persistence/last_sync_text.h"

namespace game {

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search goes on behind the inserted text, so a replacement that contains the pattern is not
  // replaced again.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// The end is kept as local wall-clock time; its ticks are compared with the local clock's.
engine::DateTime LocalNow() {
  return engine::DateTime::Now();
}

}  // namespace

std::string FormatTimeLeft(const std::string& format, int hours, int minutes) {
  char twoDigits[16];
  std::snprintf(twoDigits, sizeof twoDigits, "%02d", minutes);
  std::string text = format;
  ReplaceAll(text, "{0}", std::to_string(hours));
  ReplaceAll(text, "{1}", twoDigits);
  return text;
}

float PersistentTimer::GetTimeLeft() const {
  const std::string stored = Save::GetString(playerPrefName, "");
  if (stored.empty()) return 0;
  const auto end = ParseLastSync(stored);
  if (!end) return 0;
  const double ticks = static_cast<double>(end->Ticks() - LocalNow().Ticks());
  return static_cast<float>(ticks / engine::DateTime::TicksPerSecond / 60.0);
}

void PersistentTimer::StartTimer() {
  const auto ticks = static_cast<std::int64_t>(static_cast<double>(TimeToWait) * 60.0 *
                                               engine::DateTime::TicksPerSecond);
  const engine::DateTime end(LocalNow().Ticks() + ticks, engine::DateTimeKind::Local);
  Save::SetString(playerPrefName, FormatLastSync(end));
  // Checked at once, so that for a positive wait `active` is already true and the panels have
  // switched when the caller goes on; SpinningWheel::Play hides the panel again right after this.
  Check();
}

void PersistentTimer::ShowTimerPanel() {
  if (active && TimerRunningPanel) TimerRunningPanel->SetActive(true);
}

void PersistentTimer::HideTimerPanel() {
  if (TimerRunningPanel) TimerRunningPanel->SetActive(false);
}

void PersistentTimer::Awake() {
  if (TimeLeftText) TextFormat = TimeLeftText->text;
  active = GetTimeLeft() > 0;
  ApplyPanels();
}

void PersistentTimer::Update() {
  // The counter starts at 200, so the first Update after creation already checks the clock.
  i += 1;
  if (i <= 200) return;
  Check();
}

void PersistentTimer::Check() {
  i = 0;
  const float left = GetTimeLeft();
  const bool running = left > 0;
  if (running) WriteTimeLeft(left);
  if (running == active) return;
  // Set before the event fires, because listeners read it: the wheel's cooldown handler chooses
  // between its free and premium layout by this flag.
  active = running;
  ApplyPanels();
  if (!running) OnTimerFinished.Invoke();
}

void PersistentTimer::WriteTimeLeft(float left) {
  if (!TimeLeftText) return;
  // Counted up to the next whole minute, so the last minute shows as 0:01 rather than 0:00.
  const int minutes = static_cast<int>(std::floor(left + 1));
  TimeLeftText->text = FormatTimeLeft(TextFormat, minutes / 60, minutes % 60);
}

void PersistentTimer::ApplyPanels() {
  if (active) {
    if (TimerFinishedPanel) TimerFinishedPanel->SetActive(false);
    ShowTimerPanel();
  } else {
    HideTimerPanel();
    if (TimerFinishedPanel) TimerFinishedPanel->SetActive(true);
  }
}

}  // namespace game
