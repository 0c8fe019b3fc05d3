#pragma once
#include "platform/core/Fields.h"
#include "platform/time/DateTime.h"
#include "platform/time/IsoDateText.h"

namespace pelloran {

// Moments in class-wide state and components read and show as ISO 8601 text.
inline Json Encode(DateTime v) { return ToIsoString(v); }

inline void Decode(const Json& j, DateTime& v, const DecodeContext&) {
  if (!j.is_string()) throw FieldError("expected an ISO 8601 date-time text");
  const auto parsed = ParseIso(j.get<std::string>());
  if (!parsed) throw FieldError("\"" + j.get<std::string>() + "\" is not an ISO 8601 date-time");
  v = *parsed;
}

}  // namespace pelloran
