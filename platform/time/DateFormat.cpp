/*
 * Expands a date pattern from left to right into text. FormatDate splits the pattern into quoted
 * text, escaped characters, runs of one field letter and plain characters, and Field turns each
 * run into digits or an AM/PM mark. The length of a run selects the width, and a length that a
 * field does not support throws instead of printing something close.
 */
#include "platform/time/DateFormat.h"

#include <stdexcept>
#include <string_view>

#include "platform/time/FloorDivision.h"

namespace pelloran {
namespace {

constexpr int kFractionDigits = 7;

// Pads but never truncates: 7 at width 2 gives "07", 123 at width 2 stays "123".
std::string Padded(int64_t value, size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

[[noreturn]] void Unsupported(char letter, size_t count) {
  throw std::invalid_argument("date pattern: unsupported field " + std::string(count, letter));
}

// One or two digits, the only lengths these fields have.
std::string Short(int value, char letter, size_t count) {
  if (count > 2) Unsupported(letter, count);
  return Padded(value, count);
}

// For 2005, y gives "5", yy "05", yyy and yyyy "2005", and yyyyy "02005".
std::string YearField(int year, size_t count) {
  if (count == 1) return std::to_string(year % 100);
  return Padded(count == 2 ? year % 100 : year, count);
}

std::string FractionField(DateTime t, size_t count) {
  if (count > kFractionDigits) Unsupported('f', count);
  int64_t fraction = FloorMod(t.ticks, DateTime::kTicksPerSecond);
  // Cuts the seven-digit tick fraction down to `count` digits without rounding: for fff, 0456789
  // is divided four times to 45 and padded to "045". Rounding up could reach 1000 and would have
  // to carry into the seconds.
  for (size_t i = count; i < kFractionDigits; ++i) fraction /= 10;
  return Padded(fraction, count);
}

std::string Field(DateTime t, char letter, size_t count) {
  // Midnight and noon both show as 12, and 13 shows as 1.
  const int hour12 = t.Hour() % 12 == 0 ? 12 : t.Hour() % 12;
  switch (letter) {
    case 'd':
      return Short(t.Day(), letter, count);
    case 'M':
      return Short(t.Month(), letter, count);
    case 'y':
      return YearField(t.Year(), count);
    case 'H':
      return Short(t.Hour(), letter, count);
    case 'h':
      return Short(hour12, letter, count);
    case 'm':
      return Short(t.Minute(), letter, count);
    case 's':
      return Short(t.Second(), letter, count);
    case 'f':
      return FractionField(t, count);
    default:  // 't', the only letter left
      if (count > 2) Unsupported(letter, count);
      // A single t keeps just the first letter, "A" or "P".
      return std::string(t.Hour() < 12 ? "AM" : "PM").substr(0, count);
  }
}

bool IsFieldLetter(char c) { return std::string_view("dMyHhmsft").find(c) != std::string_view::npos; }

// Copies the quoted text that starts at `open` and returns the position after the closing quote.
size_t AppendQuoted(const std::string& pattern, size_t open, std::string& out) {
  // Only the same kind of quote closes the text, so "..." may hold an apostrophe. A backslash
  // inside quotes has no special meaning and is copied.
  const size_t close = pattern.find(pattern[open], open + 1);
  if (close == std::string::npos) throw std::invalid_argument("date pattern: unclosed quote");
  out.append(pattern, open + 1, close - open - 1);
  return close + 1;
}

}  // namespace

std::string FormatDate(DateTime t, const std::string& pattern) {
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      i = AppendQuoted(pattern, i, out);
    } else if (c == '\\') {
      if (i + 1 == pattern.size()) throw std::invalid_argument("date pattern: backslash at the end");
      out += pattern[i + 1];
      i += 2;
    } else if (IsFieldLetter(c)) {
      // The run ends at the first different character: in "HH:mm" the first run has count 2, and
      // the colon is then copied as plain text.
      const size_t end = pattern.find_first_not_of(c, i);
      const size_t count = (end == std::string::npos ? pattern.size() : end) - i;
      out += Field(t, c, count);
      i += count;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace pelloran
