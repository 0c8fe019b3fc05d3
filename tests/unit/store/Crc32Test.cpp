#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/store/Crc32.h"

namespace pelloran::testing {
namespace {

// The CRC one bit at a time, as its definition reads: what every journal written so far was summed with.
uint32_t BitwiseCrc32(const std::string& bytes, uint32_t crc = 0) {
  crc = ~crc;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

uint32_t Crc32Of(const std::string& bytes, uint32_t crc = 0) { return Crc32(bytes.data(), bytes.size(), crc); }

std::string RandomBytes(std::mt19937& random, size_t size) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  return bytes;
}

TEST(Crc32Test, KnownValues) {
  EXPECT_EQ(Crc32Of(""), 0u);
  EXPECT_EQ(Crc32Of("a"), 0xE8B7BE43u);
  EXPECT_EQ(Crc32Of("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32Of("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  EXPECT_EQ(Crc32Of(std::string(32, '\0')), 0x190A55ADu);
  EXPECT_EQ(Crc32Of(std::string(32, '\xff')), 0xFF6CAB0Bu);
}

// Every length around the eight-byte steps, at every alignment, and records summed in parts.
TEST(Crc32Test, MatchesTheBitwiseCrcOnRandomBytes) {
  std::mt19937 random(20270103);
  for (size_t size = 0; size < 300; ++size) {
    const std::string bytes = RandomBytes(random, size + 7);
    for (size_t start = 0; start < 8; ++start) {
      const std::string part = bytes.substr(start, size);
      ASSERT_EQ(Crc32Of(part), BitwiseCrc32(part)) << size << " bytes from " << start;
    }
  }
  for (int round = 0; round < 200; ++round) {
    const std::string head = RandomBytes(random, random() % 40);
    const std::string tail = RandomBytes(random, random() % 4000);
    ASSERT_EQ(Crc32Of(tail, Crc32Of(head)), BitwiseCrc32(head + tail));
  }
}

}  // namespace
}  // namespace pelloran::testing
