#include "platform/text/NumberFormat.h"

#include <clocale>

namespace pelloran {

// Written in one pass: the coin counter formats its number in every step while it counts.
std::string FormatNumber(long long value, const std::string& groupSeparator) {
  // Through the unsigned magnitude, so that the most negative value has one too.
  const auto raw = static_cast<unsigned long long>(value);
  unsigned long long magnitude = value < 0 ? 0ULL - raw : raw;
  char reversed[20];
  size_t count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  std::string text;
  text.reserve(count + (count - 1) / 3 * groupSeparator.size() + 1);
  if (value < 0) text += '-';
  for (size_t left = count; left > 0; --left) {
    text += reversed[left - 1];
    if (left > 1 && (left - 1) % 3 == 0) text += groupSeparator;
  }
  return text;
}

std::string FormatNumber(long long value) { return FormatNumber(value, GroupSeparator()); }

std::string GroupSeparator() {
  const char* separator = std::localeconv()->thousands_sep;
  return separator != nullptr && *separator != '\0' ? separator : ",";
}

}  // namespace pelloran
