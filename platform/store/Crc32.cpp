#include "platform/store/Crc32.h"

#include <array>
#include <bit>
#include <cstring>

namespace pelloran {
namespace {

using Tables = std::array<std::array<uint32_t, 256>, 8>;

// tables[0] steps the CRC over one byte; tables[k] over a byte followed by k zero bytes, so that eight
// bytes are taken in one step of eight independent look-ups.
constexpr Tables MakeTables() {
  Tables tables{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tables[0][n] = c;
  }
  for (size_t k = 1; k < tables.size(); ++k)
    for (uint32_t n = 0; n < 256; ++n) tables[k][n] = tables[0][tables[k - 1][n] & 0xff] ^ (tables[k - 1][n] >> 8);
  return tables;
}

constexpr Tables kTables = MakeTables();

uint32_t ByteStep(uint32_t crc, unsigned char byte) { return kTables[0][(crc ^ byte) & 0xff] ^ (crc >> 8); }

// The little-endian words of eight bytes, the first one folded with the CRC so far.
uint32_t EightByteStep(uint32_t crc, const unsigned char* bytes) {
  uint32_t low;
  uint32_t high;
  std::memcpy(&low, bytes, sizeof low);
  std::memcpy(&high, bytes + 4, sizeof high);
  low ^= crc;
  return kTables[7][low & 0xff] ^ kTables[6][(low >> 8) & 0xff] ^ kTables[5][(low >> 16) & 0xff] ^
         kTables[4][low >> 24] ^ kTables[3][high & 0xff] ^ kTables[2][(high >> 8) & 0xff] ^
         kTables[1][(high >> 16) & 0xff] ^ kTables[0][high >> 24];
}

}  // namespace

uint32_t Crc32(const void* data, size_t size, uint32_t crc) {
  static_assert(std::endian::native == std::endian::little, "the eight-byte step reads little-endian words");
  const auto* bytes = static_cast<const unsigned char*>(data);
  crc = ~crc;
  for (; size >= 8; size -= 8, bytes += 8) crc = EightByteStep(crc, bytes);
  for (; size > 0; --size, ++bytes) crc = ByteStep(crc, *bytes);
  return ~crc;
}

}  // namespace pelloran
