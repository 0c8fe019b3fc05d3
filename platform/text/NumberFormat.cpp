#include "platform/text/NumberFormat.h"

#include <clocale>

namespace pelloran {

std::string FormatNumber(long long value, const std::string& groupSeparator) {
  // Through the unsigned magnitude, so that the most negative value has one too.
  const auto raw = static_cast<unsigned long long>(value);
  const unsigned long long magnitude = value < 0 ? 0ULL - raw : raw;
  std::string digits = std::to_string(magnitude);
  for (size_t group = digits.size(); group > 3; group -= 3) digits.insert(group - 3, groupSeparator);
  return value < 0 ? "-" + digits : digits;
}

std::string FormatNumber(long long value) { return FormatNumber(value, GroupSeparator()); }

std::string GroupSeparator() {
  const char* separator = std::localeconv()->thousands_sep;
  return separator != nullptr && *separator != '\0' ? separator : ",";
}

}  // namespace pelloran
