#include "platform/time/IsoDate.h"

#include <exception>

#include "platform/time/IsoDateText.h"

namespace pelloran {
namespace {
constexpr int kLastYear = 9999;
}  // namespace

// An offset can move a moment at either end of the calendar off it; such a text names no day.
std::optional<DateTime> ParseIsoDay(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    const std::optional<DateTime> moment = ParseIso(text);
    if (!moment || *moment < DateTime::MinValue() || moment->Year() > kLastYear) return std::nullopt;
    return moment->Date();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string IsoDayText(DateTime now) { return ToIsoString(now.Date()); }

bool IsNewDayDue(const std::string& storedDay, DateTime now) {
  const std::optional<DateTime> day = ParseIsoDay(storedDay);
  return !day || *day < now.Date();
}

}  // namespace pelloran
