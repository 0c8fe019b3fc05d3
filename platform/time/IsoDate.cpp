#include "platform/time/IsoDate.h"

#include <exception>

#include "platform/time/IsoDateText.h"

namespace pelloran {

std::optional<DateTime> ParseIsoDay(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    const std::optional<DateTime> moment = ParseIso(text);
    if (!moment) return std::nullopt;
    return moment->Date();
  } catch (const std::exception&) {
    return std::nullopt;  // a moment whose offset moves it off the calendar
  }
}

std::string IsoDayText(DateTime now) { return ToIsoString(now.Date()); }

bool IsNewDayDue(const std::string& storedDay, DateTime now) {
  const std::optional<DateTime> day = ParseIsoDay(storedDay);
  return !day || *day < now.Date();
}

}  // namespace pelloran
