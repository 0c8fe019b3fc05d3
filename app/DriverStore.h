#pragma once
#include "platform/core/Fields.h"

namespace pelloran {

// The driver's "store" command: the sandbox purchase service's controls and its transactions
// (docs/automation.md).
Json HandleStoreCommand(const Json& request);

}  // namespace pelloran
