// The date-time binary form that the save store folds onto two int entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "engine/core/date_time.h"
#include "save_test_fixture.h"

namespace game {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// One tick is the unit of the whole calendar, so hours and minutes are scaled from TicksPerSecond.
constexpr std::int64_t Hour = 3600 * DateTime::TicksPerSecond;
constexpr std::int64_t Minute = 60 * DateTime::TicksPerSecond;
constexpr std::int64_t UtcBit = std::int64_t{1} << 62;
// Unsigned because bit 63 is the sign bit of the 64-bit binary form; the tests cast to unsigned
// before masking.
constexpr std::uint64_t LocalBit = std::uint64_t{1} << 63;
// The same number as UtcBit, but used as an offset added to negative ticks and not as a flag.
constexpr std::int64_t TwoTo62 = std::int64_t{1} << 62;

TEST(SaveDateTime, CalendarFieldsAndTicks) {
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime(2026, 3, 1).Ticks(), 639079200000000000);
  // The constructor goes down to whole seconds, so the last tick of that second is reached by
  // adding one second less one tick.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).Ticks() + DateTime::TicksPerSecond - 1,
            DateTime::MaxTicks);
  const DateTime t(2024, 2, 29, 13, 45, 7);
  EXPECT_EQ(t.Year(), 2024);
  EXPECT_EQ(t.Month(), 2);
  EXPECT_EQ(t.Day(), 29);
  EXPECT_EQ(t.Hour(), 13);
  EXPECT_EQ(t.Minute(), 45);
  EXPECT_EQ(t.Second(), 7);
  // 2025 is not a leap year, while the same day in 2024 is accepted above.
  EXPECT_THROW(DateTime(2025, 2, 29), std::out_of_range);
  EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST(SaveDateTime, UtcAndUnspecifiedKeepTicksAndSetTheKindBits) {
  const DateTime utc(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);
  // The kind can be combined with a plain OR because valid ticks stay below bit 62.
  EXPECT_EQ(utc.ToBinary(), 639079200000000000 | UtcBit);
  EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
  const DateTime unspecified(2026, 3, 1);
  EXPECT_EQ(unspecified.ToBinary(), 639079200000000000);
  EXPECT_EQ(DateTime::FromBinary(unspecified.ToBinary()).Kind(), DateTimeKind::Unspecified);
  // The largest tick count is the tightest case for that: it still leaves bit 62 free.
  EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Utc).ToBinary(),
            DateTime::MaxTicks | UtcBit);
}

TEST(SaveDateTime, LocalIsStoredAsUniversalTicks) {
  testing::ScopedTimeZone zone(testing::CentralEurope);
  const DateTime local(2026, 3, 1, 10, 0, 0, DateTimeKind::Local);
  const auto binary = static_cast<std::uint64_t>(local.ToBinary());
  EXPECT_EQ(binary & LocalBit, LocalBit);
  // 10:00 in a zone one hour ahead is 09:00 UTC, so the payload is the ticks of midnight plus nine
  // hours.
  EXPECT_EQ(binary & ~LocalBit, static_cast<std::uint64_t>(639079200000000000 + 9 * Hour));
  EXPECT_EQ(DateTime::FromBinary(local.ToBinary()), local);
  EXPECT_EQ(local.ToUniversalTime(), DateTime(2026, 3, 1, 9, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(DateTime(2026, 3, 1, 9, 0, 0, DateTimeKind::Utc).ToLocalTime(), local);
}

TEST(SaveDateTime, NegativeUniversalTicksOfALocalTimeGet2To62Added) {
  testing::ScopedTimeZone zone(testing::CentralEurope);    // UTC+1 in January
  const DateTime local(30 * Minute, DateTimeKind::Local);  // 0001-01-01 00:30 local
  const auto binary = static_cast<std::uint64_t>(local.ToBinary());
  // 00:30 local less one hour is 30 minutes before tick zero. A negative payload would spill into
  // the flag bits, so 2 to the power 62 is added, and decoding has to undo it.
  EXPECT_EQ(binary, LocalBit | static_cast<std::uint64_t>(TwoTo62 - 30 * Minute));
  EXPECT_EQ(DateTime::FromBinary(static_cast<std::int64_t>(binary)), local);
}

TEST(SaveDateTime, DecodingALocalValueUsesTheCurrentZone) {
  std::int64_t binary = 0;
  {
    // The inner scope ends this zone before the next one is set, so encoding and decoding happen
    // in different zones.
    testing::ScopedTimeZone zone(testing::CentralEurope);
    binary = DateTime(2026, 7, 1, 14, 0, 0, DateTimeKind::Local).ToBinary();  // 12:00 UTC
  }
  testing::ScopedTimeZone zone("EST5");
  const DateTime read = DateTime::FromBinary(binary);
  EXPECT_EQ(read.Kind(), DateTimeKind::Local);
  // The stored instant is 12:00 UTC; EST5 is five hours behind with no summer time, which gives
  // 7:00.
  EXPECT_EQ(read, DateTime(2026, 7, 1, 7, 0, 0, DateTimeKind::Local));
}

TEST(SaveDateTime, TicksBeyondTheCalendarAreRejected) {
  // One tick past the end is still below bit 62, so it is rejected for its range and not mistaken
  // for a flagged value; the next line repeats this with the UTC flag set.
  EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
  EXPECT_THROW(DateTime::FromBinary((DateTime::MaxTicks + 1) | UtcBit), std::invalid_argument);
}

TEST(SaveDateTime, NowIsLocalAndUtcNowIsUtc) {
  EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
  // A lower bound only, enough to catch a wrong epoch without depending on the date of the run.
  EXPECT_GE(DateTime::UtcNow().Year(), 2024);
}

}  // namespace
}  // namespace game
