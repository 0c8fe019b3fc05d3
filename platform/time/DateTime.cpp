/*
 * Converts between calendar dates and a single count of ticks. FromParts checks its parts and goes
 * through DayNumber; Year, Month and Day go back through CivilFromDayNumber, and the time of day
 * is plain division of the ticks. The two calendar functions are inverses and share the era
 * constants, so they must change together. The Add methods work on the ticks alone and check no
 * range.
 */
#include "platform/time/DateTime.h"

#include <cmath>
#include <stdexcept>

#include "platform/time/FloorDivision.h"

namespace pelloran {
namespace {

// The proleptic Gregorian calendar counted in 400-year eras of 146097 days, with years
// starting on 1 March so that the leap day falls at the end of a year.
constexpr int64_t kDaysPerEra = 146097;
// Days from 0000-03-01 (the start of era 0) to 0001-01-01.
constexpr int64_t kEraStartToDayZero = 306;

// For 1970-01-01 the March-based year is 1969: era 4, year 369 of the era, day 306 of the year, so
// day 135080 of the era. 4 * 146097 + 135080 - 306 gives 719162, which times kTicksPerDay is
// kUnixEpochTicks.
int64_t DayNumber(int year, int month, int day) {
  const int64_t y = year - (month <= 2 ? 1 : 0);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yearOfEra = y - era * 400;
  const int64_t monthFromMarch = (month + 9) % 12;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31, 61, 92 and
  // so on.
  const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * kDaysPerEra + dayOfEra - kEraStartToDayZero;
}

struct CivilDate {
  int year;
  int month;
  int day;
};

CivilDate CivilFromDayNumber(int64_t dayNumber) {
  const int64_t days = dayNumber + kEraStartToDayZero;
  const int64_t era = FloorDiv(days, kDaysPerEra);
  const int64_t dayOfEra = days - era * kDaysPerEra;
  // Takes out the leap days before dividing by 365. The last term matters on the final day of an
  // era: for 146096 the sum is 145999 and the year 399, where without it 146000 / 365 would give a
  // year 400.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Inverts the month formula of DayNumber: day 306 gives 1532 / 153 = 10, which is January.
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

void Require(bool condition, const char* what) {
  if (!condition) throw std::out_of_range(what);
}

// Counts whole units since the start, then wraps: 13:45 on the first day is 825 minutes, and 825
// mod 60 is 45.
int TimeOfDayPart(int64_t ticks, int64_t unit, int64_t count) {
  return static_cast<int>(FloorMod(FloorDiv(ticks, unit), count));
}

}  // namespace

DateTime DateTime::MinValue() { return DateTime{}; }

int DateTime::DaysInMonth(int year, int month) {
  Require(month >= 1 && month <= 12, "month out of range");
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  Require(year >= 1 && year <= 9999, "year out of range");
  // The month is checked inside DaysInMonth, before it indexes the table there.
  Require(day >= 1 && day <= DaysInMonth(year, month), "day out of range");
  Require(hour >= 0 && hour < 24 && minute >= 0 && minute < 60, "time of day out of range");
  Require(second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000, "time of day out of range");
  return DateTime{DayNumber(year, month, day) * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                  second * kTicksPerSecond + millisecond * kTicksPerMillisecond};
}

DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

DateTime DateTime::AddTicks(int64_t t) const { return DateTime{ticks + t}; }
// kTicksPerDay is 64-bit, so the product is too; in int it would overflow after a single day.
DateTime DateTime::AddDays(int days) const { return AddTicks(days * kTicksPerDay); }
DateTime DateTime::Date() const { return DateTime{ticks - FloorMod(ticks, kTicksPerDay)}; }

// Year, Month and Day each repeat the whole conversion.
int DateTime::Year() const { return CivilFromDayNumber(FloorDiv(ticks, kTicksPerDay)).year; }
int DateTime::Month() const { return CivilFromDayNumber(FloorDiv(ticks, kTicksPerDay)).month; }
int DateTime::Day() const { return CivilFromDayNumber(FloorDiv(ticks, kTicksPerDay)).day; }
int DateTime::Hour() const { return TimeOfDayPart(ticks, kTicksPerHour, 24); }
int DateTime::Minute() const { return TimeOfDayPart(ticks, kTicksPerMinute, 60); }
int DateTime::Second() const { return TimeOfDayPart(ticks, kTicksPerSecond, 60); }
int DateTime::Millisecond() const { return TimeOfDayPart(ticks, kTicksPerMillisecond, 1000); }

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>(FloorMod(FloorDiv(ticks, kTicksPerDay) + 1, 7)); }

double DateTime::SecondsSince(DateTime earlier) const {
  // Subtracts as integers first: present-day tick counts are beyond the 53 bits a double holds
  // exactly, so converting each one beforehand would lose ticks. The result is negative when
  // `earlier` is in fact later.
  return static_cast<double>(ticks - earlier.ticks) / static_cast<double>(kTicksPerSecond);
}

}  // namespace pelloran
