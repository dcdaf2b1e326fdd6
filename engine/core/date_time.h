#pragma once

#include <compare>
#include <cstdint>

namespace engine {

// Which clock a DateTime's ticks are counted on.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A point in time as a count of 100 ns ticks since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar, with the kind of clock the ticks belong to. Local times follow the device
// time zone (the TZ environment variable or /etc/localtime) at the moment they are converted.
class DateTime {
 public:
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;
  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  // 1970-01-01 00:00:00
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  DateTime() = default;
  // ticks must lie in [0, MaxTicks]; throws std::out_of_range otherwise.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Calendar fields; throws std::out_of_range for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified);

  static DateTime UtcNow();
  static DateTime Now();
  // Moves the clock that UtcNow and Now read by `ticks` (0 puts it back), so a test can stand
  // at a chosen moment, such as just before midnight, without waiting for it.
  static void MoveClockForTesting(std::int64_t ticks) { clockOffset = ticks; }

  std::int64_t Ticks() const { return ticks; }
  DateTimeKind Kind() const { return kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  // A Local value is converted from the device time zone; Utc and Unspecified are taken as
  // universal time already (only the kind changes).
  DateTime ToUniversalTime() const;
  // A Utc or Unspecified value is converted into the device time zone; Local stays as it is.
  DateTime ToLocalTime() const;

  // The 64-bit binary form: bits 0-61 the ticks, bit 62 set for Utc, bit 63 set for Local. A
  // Local value stores the ticks of the same instant in universal time; a negative tick count
  // (a local time just after 0001-01-01 east of Greenwich) has 2^62 added to it.
  std::int64_t ToBinary() const;
  // The reverse of ToBinary; a Local value comes back in the device's current time zone. Throws
  // std::invalid_argument when the ticks lie outside [0, MaxTicks].
  static DateTime FromBinary(std::int64_t binary);

  // Compares ticks and kind.
  bool operator==(const DateTime&) const = default;

 private:
  static inline std::int64_t clockOffset = 0;
  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;
};

}  // namespace engine
