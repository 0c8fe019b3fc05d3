/*
 * Writes a local DateTime as fixed-width ISO text and reads such text back. ParseIso moves one
 * Reader along the string through date and time, a range check, an optional fraction and an
 * optional offset, and gives nullopt once a piece fails or characters are left over. A text
 * without an offset is taken as local wall-clock time; one with an offset goes to UTC first and
 * then to the local zone.
 */
#include "platform/time/IsoDateText.h"

#include <cstdio>
#include <cstdlib>

#include "platform/time/FloorDivision.h"
#include "platform/time/LocalOffset.h"

namespace pelloran {
namespace {

constexpr int kFractionDigits = 7;  // one digit per tick of 100 ns
constexpr int kMaxOffsetHours = 14;

// Reads the text left to right; every step fails once anything did not match.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  // Takes exactly `digits` digits, so "7" fails where two are wanted. A failed call may already
  // have moved the position, so the callers give up instead of trying another reading.
  bool Number(int digits, int& value) {
    value = 0;
    for (int i = 0; i < digits; ++i) {
      if (!IsDigitAt(pos_)) return false;
      value = value * 10 + (text_[pos_++] - '0');
    }
    return true;
  }

  bool Skip(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // Up to seven fraction digits after the point, as ticks.
  bool Fraction(int64_t& ticks) {
    ticks = 0;
    int digits = 0;
    for (; IsDigitAt(pos_) && digits < kFractionDigits; ++digits) ticks = ticks * 10 + (text_[pos_++] - '0');
    // Scales a short fraction up to ticks: ".5" is read as 5, and six tenfold steps make it
    // 5,000,000 ticks, half a second. An eighth digit fails the text below instead of being
    // rounded away.
    for (int i = digits; i < kFractionDigits; ++i) ticks *= 10;
    return digits > 0 && !IsDigitAt(pos_);
  }

  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  bool IsDigitAt(size_t i) const { return i < text_.size() && text_[i] >= '0' && text_[i] <= '9'; }

  const std::string& text_;
  size_t pos_ = 0;
};

struct Fields {
  int year, month, day, hour, minute, second;
};

bool ReadDateAndTime(Reader& r, Fields& f) {
  return r.Number(4, f.year) && r.Skip('-') && r.Number(2, f.month) && r.Skip('-') && r.Number(2, f.day) &&
         r.Skip('T') && r.Number(2, f.hour) && r.Skip(':') && r.Number(2, f.minute) && r.Skip(':') &&
         r.Number(2, f.second);
}

bool IsValid(const Fields& f) {
  // The month is checked before DaysInMonth is called, so that call gets only months 1 to 12.
  return f.year >= 1 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
         f.day <= DateTime::DaysInMonth(f.year, f.month) && f.hour < 24 && f.minute < 60 && f.second < 60;
}

// The offset after the time, in seconds: nullopt when the text names none.
bool ReadOffset(Reader& r, std::optional<int64_t>& offset) {
  if (r.AtEnd()) return true;
  if (r.Skip('Z')) {
    offset = 0;
    return true;
  }
  const bool negative = r.Skip('-');
  if (!negative && !r.Skip('+')) return false;
  int hours = 0;
  int minutes = 0;
  if (!r.Number(2, hours) || !r.Skip(':') || !r.Number(2, minutes) || hours > kMaxOffsetHours || minutes >= 60) {
    return false;
  }
  offset = (negative ? -1 : 1) * (hours * 3600 + minutes * 60);
  return true;
}

}  // namespace

std::string ToIsoString(DateTime t) {
  const int64_t offsetMinutes = LocalOffsetAt(t) / 60;
  const int64_t fraction = FloorMod(t.ticks, DateTime::kTicksPerSecond);
  char text[160];
  // The sign is printed apart from the absolute parts, since -30 minutes has an hour part of zero
  // and would otherwise lose its minus.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld%c%02lld:%02lld", t.Year(), t.Month(), t.Day(),
                t.Hour(), t.Minute(), t.Second(), static_cast<long long>(fraction), offsetMinutes < 0 ? '-' : '+',
                static_cast<long long>(std::llabs(offsetMinutes) / 60),
                static_cast<long long>(std::llabs(offsetMinutes) % 60));
  return text;
}

std::optional<DateTime> ParseIso(const std::string& text) {
  Reader reader(text);
  Fields f{};
  int64_t fraction = 0;
  std::optional<int64_t> offset;
  if (!ReadDateAndTime(reader, f) || !IsValid(f)) return std::nullopt;
  if (reader.Skip('.') && !reader.Fraction(fraction)) return std::nullopt;
  if (!ReadOffset(reader, offset) || !reader.AtEnd()) return std::nullopt;
  const DateTime written = DateTime::FromParts(f.year, f.month, f.day, f.hour, f.minute, f.second).AddTicks(fraction);
  if (!offset) return written;
  // The offset is subtracted to reach UTC: 03:00 written with +01:00 is 02:00 UTC.
  return LocalFromUtc(written.AddTicks(-*offset * DateTime::kTicksPerSecond));
}

}  // namespace pelloran
