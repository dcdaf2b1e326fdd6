/*
 * Checks the number that stands for a calendar day: year * 366 + month * 32 + day. The tests pin
 * known codes, the handling of the date's kind and the choice of the local day for today.
 */
#include "game/persistence/date_management.h"

#include <gtest/gtest.h>

#include "../core/save_test_fixture.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

TEST(DateManagement, DayCodes) {
  // 2026 * 366 + 3 * 32 + 1 = 741516 + 97 = 741613.
  EXPECT_EQ(DateManagement::DateTimeToDate(DateTime(2026, 3, 1)), 741613);
  EXPECT_EQ(DateManagement::DateTimeToDate(DateTime(2025, 12, 15)), 741549);
  // Codes are not unique and do not always rise across a new year: 15 December 2025 gives 741150 +
  // 384 + 15, the same 741549 as 1 January 2026, while 31 December gives 741565.
  EXPECT_EQ(DateManagement::DateTimeToDate(DateTime(2026, 1, 1)), 741549);
  EXPECT_GT(DateManagement::DateTimeToDate(DateTime(2025, 12, 31)),
            DateManagement::DateTimeToDate(DateTime(2026, 1, 1)));
}

TEST(DateManagement, TheDateIsTakenWithoutTimeZoneConversion) {
  testing::ScopedTimeZone zone("EST5");
  EXPECT_EQ(DateManagement::DateTimeToDate(DateTime(2026, 3, 1, 23, 30, 0, DateTimeKind::Utc)),
            741613);
  EXPECT_EQ(DateManagement::DateTimeToDate(DateTime(2026, 3, 1, 0, 30, 0, DateTimeKind::Local)),
            741613);
}

TEST(DateManagement, TodayIsTheLocalDate) {
  const DateTime now = DateTime::Now();
  const int today = DateManagement::GetTodaysDate();
  const int expected = now.Year() * 366 + now.Month() * 32 + now.Day();
  if (today != expected) {  // the clock crossed midnight between the two reads
    EXPECT_EQ(DateManagement::GetTodaysDate(), DateManagement::DateTimeToDate(DateTime::Now()));
  } else {
    EXPECT_EQ(today, expected);
  }
}

TEST(DateManagement, TodayFollowsTheDeviceZone) {
  const DateTime utc = DateTime::UtcNow();
  // In this notation the number is what must be added to local time to reach UTC, so a negative
  // one lies east of it.
  testing::ScopedTimeZone zone("XYZ-14");  // 14 hours ahead of UTC
  const DateTime local(utc.Ticks() + 14 * 3600 * DateTime::TicksPerSecond, DateTimeKind::Local);
  EXPECT_EQ(DateManagement::GetTodaysDate(), DateManagement::DateTimeToDate(local));
}

}  // namespace
}  // namespace game
