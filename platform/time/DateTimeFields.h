#pragma once
#include "platform/core/Fields.h"
#include "platform/time/DateTime.h"

namespace pelloran {

// Moments in class-wide state and components read and show as ISO 8601 text.
void EncodeTo(Json& out, DateTime v);
void Decode(const Json& j, DateTime& v, const DecodeContext&);

}  // namespace pelloran
