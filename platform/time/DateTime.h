#pragma once
#include <compare>
#include <cstdint>

namespace pelloran {

// A moment of the local clock: ticks of 100 ns since 0001-01-01 00:00:00 local time.
// It carries no time zone; the conversions to and from UTC live in LocalOffset.h.
struct DateTime {
  int64_t ticks = 0;

  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMillisecond = kTicksPerSecond / 1000;
  static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
  static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
  static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

  // The zero date-time, earliest moment of the calendar.
  static DateTime MinValue();
  // Year 1..9999 and a real calendar day and time of day; anything else throws std::out_of_range.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  static int DaysInMonth(int year, int month);

  DateTime AddSeconds(double seconds) const;  // rounds to the nearest tick
  DateTime AddTicks(int64_t t) const;
  DateTime AddDays(int days) const;
  DateTime Date() const;  // midnight of the same day

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 = Sunday
  double SecondsSince(DateTime earlier) const;

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace pelloran
