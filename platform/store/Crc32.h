#pragma once
#include <cstddef>
#include <cstdint>

namespace pelloran {

// The common CRC-32 (the one of zip and PNG), continued from `crc` so that a record's parts can be
// summed one after the other.
uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);

}  // namespace pelloran
