#pragma once
#include <optional>
#include <string>

#include "platform/time/DateTime.h"

namespace pelloran {

// Daily renewals (missions, bonus) store the local day they last ran as ISO text of its midnight.
// Reading that text back never throws: an empty or unreadable text names no day.

// The local day at 00:00 that the text names, or nullopt.
std::optional<DateTime> ParseIsoDay(const std::string& text);

// The text stored for the day of `now`: its midnight in ISO form with the local offset.
std::string IsoDayText(DateTime now);

// Whether a renewal stored with this day text is due at `now`: the text names no day, or a day
// before today. A day after today (the clock was set back) is not due until today passes it.
bool IsNewDayDue(const std::string& storedDay, DateTime now);

}  // namespace pelloran
