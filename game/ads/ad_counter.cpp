#include "game/ads/ad_counter.h"

#include "engine/core/date_time.h"
#include "engine/core/debug.h"
#include "game/core/save.h"
#include "game/core/static_instance.h"
#include "game/persistence/date_management.h"
#include "platform/dispatch/main_thread_dispatcher.h"

namespace game {
namespace {

// The reset waits past midnight, so the new day has certainly begun on the device's clock.
constexpr double kAfterMidnightSeconds = 10;

}  // namespace

void AdCounter::Awake() {
  if (!TryTakeInstance(instance, *this)) {
    engine::Debug::Log("instance does already exist: AdCounter");
  }
}

void AdCounter::Start() {
  // Routines can begin once the component is enabled; only the instance watches midnight.
  if (instance.get() == this) StartCoroutine(Midnight());
}

void AdCounter::TestNewDay() {
  const int today = DateManagement::GetTodaysDate();
  if (Save::GetInt(PrefLastOnlineDate) == today) return;
  Save::SetInt(PrefDailyAdCounter, 0);
  Save::SetInt(PrefLastOnlineDate, today);
}

int AdCounter::GetTodaysCount() {
  TestNewDay();
  return Save::GetInt(PrefDailyAdCounter);
}

bool AdCounter::OneMoreAdAllowed() {
  return GetTodaysCount() < MaxAdsPerDay;
}

void AdCounter::Increase() {
  Save::SetInt(PrefDailyAdCounter, Save::GetInt(PrefDailyAdCounter) + 1);
  countChanged.Invoke();
}

double AdCounter::SecondsToMidnight() {
  const engine::DateTime now = engine::DateTime::Now();
  const engine::DateTime today(now.Year(), now.Month(), now.Day(), 0, 0, 0,
                               engine::DateTimeKind::Local);
  const std::int64_t tomorrow = today.Ticks() + engine::DateTime::TicksPerDay;
  return static_cast<double>(tomorrow - now.Ticks()) / engine::DateTime::TicksPerSecond;
}

engine::Routine AdCounter::Midnight() {
  co_await engine::WaitForSecondsRealtime(
      static_cast<float>(SecondsToMidnight() + kAfterMidnightSeconds));
  // The counter may be gone by the time the queue runs.
  engine::Ref<AdCounter> self(this);
  auto& dispatcher = platform::MainThreadDispatcher::Instance();
  dispatcher.Enqueue([self] {
    if (self) self->TestNewDay();
  });
  dispatcher.Enqueue([self] {
    if (self) self->countChanged.Invoke();
  });
  dispatcher.Enqueue([self] {
    if (self) self->StartCoroutine(self->Midnight());
  });
}

}  // namespace game
