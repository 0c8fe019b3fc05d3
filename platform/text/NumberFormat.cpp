#include "platform/text/NumberFormat.h"

#include <langinfo.h>

#include <charconv>

namespace pelloran {

namespace {
// LC_NUMERIC's thousands separator, read where the locale keeps it (cheaper than localeconv, which
// fills in the whole numeric and monetary record on every call).
std::string_view LocaleSeparator() {
  const char* separator = nl_langinfo(THOUSEP);
  return separator != nullptr && *separator != '\0' ? separator : ",";
}
}  // namespace

// Written straight into a string of its final length: the coin counter formats its number in
// every step while it counts.
std::string FormatNumber(long long value, std::string_view groupSeparator) {
  // Through the unsigned magnitude, so that the most negative value has one too.
  const auto raw = static_cast<unsigned long long>(value);
  const unsigned long long magnitude = value < 0 ? 0ULL - raw : raw;
  char digits[20];
  const size_t count = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
  const size_t sign = value < 0 ? 1 : 0;
  std::string text(sign + count + (count - 1) / 3 * groupSeparator.size(), '-');
  char* out = text.data() + sign;
  size_t untilSeparator = count % 3 == 0 ? 3 : count % 3;  // digits before the next separator
  for (size_t i = 0; i < count; ++i) {
    *out++ = digits[i];
    if (--untilSeparator == 0 && i + 1 < count) {
      out += groupSeparator.copy(out, groupSeparator.size());
      untilSeparator = 3;
    }
  }
  return text;
}

std::string FormatNumber(long long value) { return FormatNumber(value, LocaleSeparator()); }

std::string GroupSeparator() { return std::string(LocaleSeparator()); }

}  // namespace pelloran
