#pragma once
#include <string>

namespace pelloran {

// A new random (version 4) GUID: 36 characters, lower-case hex digits in groups 8-4-4-4-12.
std::string NewGuid();

}  // namespace pelloran
