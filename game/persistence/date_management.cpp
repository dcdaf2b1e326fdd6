#include "game/persistence/date_management.h"

namespace game {

int DateManagement::GetTodaysDate() {
  return DateTimeToDate(engine::DateTime::Now());
}

int DateManagement::DateTimeToDate(const engine::DateTime& dateTime) {
  // The time of day is dropped: 5 March 2024 gives 740784 + 96 + 5 = 740885.
  return dateTime.Year() * 366 + dateTime.Month() * 32 + dateTime.Day();
}

}  // namespace game
