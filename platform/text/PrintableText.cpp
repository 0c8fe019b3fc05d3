/*
 * Filters a string down to printable UTF-8 in one pass. SequenceLength validates the bytes at each
 * position, IsControl rejects control characters, and PrintableText copies the rest until the
 * limit is reached.
 */
#include "platform/text/PrintableText.h"

namespace pelloran {
namespace {

// Length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
size_t SequenceLength(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  // Bounds for the second byte, narrowed for some leads: after E0, a byte below A0 would be an
  // overlong form; after ED, one above 9F a surrogate.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  if (length == 0 || i + length > text.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return length;
}

bool IsControl(const std::string& text, size_t i, size_t length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (length == 1) return lead < 0x20 || lead == 0x7F;
  // The C1 controls U+0080 to U+009F are encoded as C2 80 to C2 9F.
  return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

}  // namespace

std::string PrintableText(const std::string& text, size_t limit, bool* cut) {
  std::string kept;
  size_t characters = 0;
  if (cut) *cut = false;
  for (size_t i = 0; i < text.size();) {
    const size_t length = SequenceLength(text, i);
    if (length == 0) {
      // Skipping a single byte lets a valid character right after a broken sequence survive.
      ++i;
      continue;
    }
    if (!IsControl(text, i, length)) {
      // Tested only when another printable character turns up: with limit 2, "abc" is cut but "ab"
      // followed by a newline is not.
      if (characters == limit) {
        if (cut) *cut = true;
        break;
      }
      kept.append(text, i, length);
      ++characters;
    }
    i += length;
  }
  return kept;
}

}  // namespace pelloran
