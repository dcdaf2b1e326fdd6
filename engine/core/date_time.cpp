/*
 * Stores a moment as a count of 100 ns ticks from 0001-01-01 plus a kind, and converts it to
 * calendar fields, between universal and local time, and to and from a 64-bit binary form.
 * Calendar work goes through day counts from 1970. Both constructors refuse values outside years 1
 * to 9999, so the conversions clamp or check a shifted count before building a result.
 */
#include "engine/core/date_time.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr std::int64_t KindUtcBit = std::int64_t{1} << 62;
constexpr std::uint64_t KindLocalBit = std::uint64_t{1} << 63;
constexpr std::int64_t TicksMask = KindUtcBit - 1;  // bits 0-61
// 2^62: added to a negative local tick count so that it fits in bits 0-61.
constexpr std::int64_t TicksCeiling = KindUtcBit;
constexpr std::int64_t DaysFrom0001To1970 = 719'162;

// Rounds towards minus infinity where plain division rounds towards zero: -7 by 2 gives -4, not
// -3. Instants before 1970 need this to land on the second at or before them.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the end of the previous year, so a leap day comes last in its
  // year. For 1970-01-01 that gives y 1969, era 4, yoe 369, doy 306 and doe 135,080, and the
  // result is 0.
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146'097 + doe - 719'468;
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil CivilFromDays(std::int64_t z) {
  z += 719'468;
  const std::int64_t era = FloorDiv(z, 146'097);
  const std::int64_t doe = z - era * 146'097;
  // The corrections take out the leap days so that dividing by 365 gives the year of the era. Day
  // count 0 gives doe 135,080, yoe 369, doy 306 and mp 10, which is 1970-01-01.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}

Civil CivilOfTicks(std::int64_t ticks) {
  return CivilFromDays(FloorDiv(ticks, DateTime::TicksPerDay) - DaysFrom0001To1970);
}

// Offset of the device time zone from universal time, in ticks, at a universal instant.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
  const std::time_t t = static_cast<std::time_t>(
      FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond));
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  // Reads the local fields as if they were universal; the difference is the offset. Two hours
  // ahead gives 7,200 s, or 72,000,000,000 ticks.
  return static_cast<std::int64_t>(timegm(&local) - t) * DateTime::TicksPerSecond;
}

// Offset of the device time zone at a local wall-clock time: the offset that maps some universal
// instant onto it (for a skipped or repeated hour, one of the two candidates).
std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) {
  // The first lookup takes the local time as if it were universal and may fall on the wrong side
  // of a clock change; the second uses the corrected instant.
  const std::int64_t guess = LocalOffsetAtUtc(localTicks);
  return LocalOffsetAtUtc(localTicks - guess);
}

void RequireTicksInRange(std::int64_t ticks) {
  if (ticks < 0 || ticks > DateTime::MaxTicks) {
    throw std::out_of_range("DateTime ticks " + std::to_string(ticks) +
                            " lie outside 0001-01-01 to 9999-12-31");
  }
}

std::int64_t Clamped(std::int64_t ticks) {
  return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

DateTime::DateTime(std::int64_t ticksValue, DateTimeKind kindValue)
    : ticks(ticksValue), kind(kindValue) {
  RequireTicksInRange(ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kindValue)
    : kind(kindValue) {
  // The month is checked before DaysInMonth uses it as an array index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    throw std::out_of_range("DateTime fields do not form a valid date and time");
  }
  const std::int64_t days = DaysFromCivil(year, month, day) + DaysFrom0001To1970;
  ticks = days * TicksPerDay + ((hour * 60 + minute) * 60 + second) * TicksPerSecond;
}

DateTime DateTime::UtcNow() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const auto hundredNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
  return DateTime(UnixEpochTicks + hundredNs + clockOffset, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
  return CivilOfTicks(ticks).year;
}
int DateTime::Month() const {
  return CivilOfTicks(ticks).month;
}
int DateTime::Day() const {
  return CivilOfTicks(ticks).day;
}
int DateTime::Hour() const {
  return static_cast<int>(ticks % TicksPerDay / (TicksPerSecond * 3600));
}
int DateTime::Minute() const {
  return static_cast<int>(ticks % (TicksPerSecond * 3600) / (TicksPerSecond * 60));
}
int DateTime::Second() const {
  return static_cast<int>(ticks % (TicksPerSecond * 60) / TicksPerSecond);
}

DateTime DateTime::ToUniversalTime() const {
  // An unspecified time is taken as universal already, so its ticks stay as they are.
  if (kind != DateTimeKind::Local) return DateTime(ticks, DateTimeKind::Utc);
  return DateTime(Clamped(ticks - LocalOffsetAtLocal(ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  // Clamped because the offset can carry a time near either end out of range, where the
  // constructor would throw.
  return DateTime(Clamped(ticks + LocalOffsetAtUtc(ticks)), DateTimeKind::Local);
}

std::int64_t DateTime::ToBinary() const {
  if (kind == DateTimeKind::Local) {
    // Local times are stored as universal ticks, so that another time zone reads back the same
    // instant. At two hours ahead, 0001-01-01 00:00 becomes -72,000,000,000 and is stored as 2^62
    // less that amount.
    std::int64_t utcTicks = ticks - LocalOffsetAtLocal(ticks);
    if (utcTicks < 0) utcTicks += TicksCeiling;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(utcTicks) | KindLocalBit);
  }
  return kind == DateTimeKind::Utc ? (ticks | KindUtcBit) : ticks;
}

DateTime DateTime::FromBinary(std::int64_t binary) {
  std::int64_t raw = binary & TicksMask;
  if ((static_cast<std::uint64_t>(binary) & KindLocalBit) != 0) {
    // Undo the 2^62 shift of a negative universal tick count (it lies within a day of the top).
    if (raw > TicksCeiling - TicksPerDay) raw -= TicksCeiling;
    std::int64_t localTicks = raw + LocalOffsetAtUtc(raw);
    // A reading zone behind the writer's can push a time on the first day below zero; adding a day
    // keeps the time of day and brings it back in range.
    if (localTicks < 0) localTicks += TicksPerDay;
    if (localTicks > MaxTicks) {
      throw std::invalid_argument("DateTime binary form " + std::to_string(binary) +
                                  " holds a local time after 9999-12-31");
    }
    return DateTime(localTicks, DateTimeKind::Local);
  }
  // 62 bits can hold more than MaxTicks, so a larger count is refused here.
  if (raw > MaxTicks) {
    throw std::invalid_argument("DateTime binary form " + std::to_string(binary) +
                                " holds ticks after 9999-12-31");
  }
  const bool utc = (binary & KindUtcBit) != 0;
  return DateTime(raw, utc ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

}  // namespace engine
