#include <cstdint>
#include <fstream>

#include "platform/audio/Synth.h"

namespace pelloran::synth {
namespace {

// WAV fields are little-endian whatever the host's byte order.
void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  const auto rate = static_cast<uint32_t>(sampleRate);
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);  // size of the format chunk
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // mono
  PutLittleEndian(out, rate, 4);
  PutLittleEndian(out, rate * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);         // bytes per sample frame
  PutLittleEndian(out, 16, 2);        // bits per sample
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (int16_t s : samples) PutLittleEndian(out, static_cast<uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace pelloran::synth
