#pragma once

namespace pelloran {

// g++'s 128-bit integer; __extension__ keeps -Wpedantic quiet about it.
__extension__ typedef unsigned __int128 uint128;

}  // namespace pelloran
