#pragma once

#include "engine/core/component.h"
#include "engine/core/date_time.h"

namespace game {

// Day codes: year * 366 + month * 32 + day. Only ever compared for equality: the code is no day
// count (15 December and the following 1 January share a code).
class DateManagement : public engine::Component {
 public:
  // The day code of the device's local current date.
  static int GetTodaysDate();
  // The day code of the date as given, without any time-zone conversion.
  static int DateTimeToDate(const engine::DateTime& dateTime);
};

}  // namespace game
