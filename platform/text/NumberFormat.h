#pragma once
#include <string>
#include <string_view>

namespace pelloran {

// The coin format "{0:###,###,###,##0}": digits in groups of three, "0" for zero, a leading minus
// sign for negatives.
std::string FormatNumber(long long value, std::string_view groupSeparator);
// With the group separator of the process's numeric locale.
std::string FormatNumber(long long value);

// LC_NUMERIC's thousands separator, or a comma where the locale has none (as the C locale).
std::string GroupSeparator();

}  // namespace pelloran
