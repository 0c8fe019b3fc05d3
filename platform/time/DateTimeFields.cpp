/*
 * Carries DateTime values to and from JSON as ISO 8601 text; reading throws a FieldError on a
 * wrong type or unparsable text and then leaves the target untouched.
 */
#include "platform/time/DateTimeFields.h"

#include <nlohmann/json.hpp>

#include "platform/time/IsoDateText.h"

namespace pelloran {

void EncodeTo(Json& out, DateTime v) { out = ToIsoString(v); }

void Decode(const Json& j, DateTime& v, const DecodeContext&) {
  if (!j.is_string()) throw FieldError("expected an ISO 8601 date-time text");
  const auto parsed = ParseIso(j.get<std::string>());
  if (!parsed) throw FieldError("\"" + j.get<std::string>() + "\" is not an ISO 8601 date-time");
  v = *parsed;
}

}  // namespace pelloran
