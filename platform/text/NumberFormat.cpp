#include "platform/text/NumberFormat.h"

#include <langinfo.h>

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
  unsigned long long magnitude = value < 0 ? 0ULL - raw : raw;
  char reversed[20];
  size_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  std::string text((value < 0 ? 1 : 0) + count + (count - 1) / 3 * groupSeparator.size(), '-');
  char* out = text.data() + (value < 0 ? 1 : 0);
  for (size_t left = count; left > 0; --left) {
    *out++ = reversed[left - 1];
    if (left > 1 && (left - 1) % 3 == 0) out += groupSeparator.copy(out, groupSeparator.size());
  }
  return text;
}

std::string FormatNumber(long long value) { return FormatNumber(value, LocaleSeparator()); }

std::string GroupSeparator() { return std::string(LocaleSeparator()); }

}  // namespace pelloran
