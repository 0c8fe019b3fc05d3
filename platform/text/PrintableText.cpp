#include "platform/text/PrintableText.h"

namespace pelloran {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// Controls, and characters drawn as nothing that still change what a label shows: they
// reverse or isolate the text around them, join or split it unseen, or pad it invisibly.
constexpr CodePointRange kHidden[] = {
    {0x0000, 0x001F},    // C0 controls
    {0x007F, 0x009F},    // DEL and the C1 controls
    {0x00AD, 0x00AD},    // soft hyphen
    {0x034F, 0x034F},    // combining grapheme joiner
    {0x061C, 0x061C},    // Arabic letter mark
    {0x115F, 0x1160},    // Hangul fillers
    {0x17B4, 0x17B5},    // Khmer inherent vowels
    {0x180E, 0x180E},    // Mongolian vowel separator
    {0x200B, 0x200F},    // zero-width space, non-joiner and joiner, left-to-right and right-to-left marks
    {0x2028, 0x202E},    // line and paragraph separators, embeddings, pop, overrides
    {0x2060, 0x206F},    // word joiner, invisible operators, isolates, deprecated format characters
    {0x3164, 0x3164},    // Hangul filler
    {0xFEFF, 0xFEFF},    // zero-width no-break space (byte order mark)
    {0xFFA0, 0xFFA0},    // half-width Hangul filler
    {0xFFF9, 0xFFFB},    // interlinear annotation
    {0x1D173, 0x1D17A},  // musical format characters
    {0xE0000, 0xE007F},  // tags
};

bool IsHidden(char32_t codePoint) {
  for (const CodePointRange& range : kHidden)
    if (codePoint >= range.first && codePoint <= range.last) return true;
  return false;
}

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

// The code point of the well-formed sequence of `length` bytes at text[i].
char32_t CodePoint(const std::string& text, size_t i, size_t length) {
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t codePoint = static_cast<unsigned char>(text[i]) & kLeadBits[length];
  for (size_t k = 1; k < length; ++k) codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return codePoint;
}

}  // namespace

std::string PrintableText(const std::string& text, size_t limit, bool* cut) {
  std::string kept;
  size_t characters = 0;
  if (cut) *cut = false;
  for (size_t i = 0; i < text.size();) {
    const size_t length = SequenceLength(text, i);
    if (length == 0) {
      ++i;
      continue;
    }
    if (!IsHidden(CodePoint(text, i, length))) {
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

std::string ShortenedText(const std::string& text, size_t limit) {
  bool cut = false;
  std::string shown = PrintableText(text, limit, &cut);
  return cut && limit > 0 ? PrintableText(text, limit - 1) + "\u2026" : shown;
}

}  // namespace pelloran
